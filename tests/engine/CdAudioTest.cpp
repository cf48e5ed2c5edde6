/*
 * Plays disc tracks from music files and checks what the play mode starts when a track runs out.
 * Each test first calls InsertDisc, which writes the track files into the fixture's folder and
 * opens g_CdAudio on them. SimulateMusicEnd then only posts the end of the music; MainWndProc has
 * to receive that message before a next track can start. The outcome is read from the recorded
 * audio calls and from the globals g_nCdMode and g_nCdTrack.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/CdAudio.h"
#include "engine/Display.h"
#include "engine/Random.h"
#include "engine/Shell.h"
#include "tests/engine/AudioFixture.h"

namespace {

using Kind = platform::AudioCall::Kind;

class CdAudioTest : public AudioFixture {
protected:
    // A disc of the given number of tracks: track 1 is data, the others music files.
    void InsertDisc(int tracks) {
        // Even tracks become wav and odd ones ogg, so track 2 is track02.wav and track 3 is
        // track03.ogg. With 0 tracks the loop writes nothing, and Open must still return 1.
        for (int track = 2; track <= tracks; ++track) {
            char name[32];
            std::snprintf(name, sizeof name, "music/track%02d.%s", track, track % 2 ? "ogg" : "wav");
            WriteFile(name, {});
        }
        ResetShellState();
        ASSERT_EQ(g_CdAudio.Open(), 1);
    }
    void TearDown() override {
        // Closed while the platform still runs and the folder still exists, as the base class ends
        // both.
        g_CdAudio.Close();
        AudioFixture::TearDown();
    }
    // Delivers what was posted to the window procedure.
    static void DeliverMessages() {
        platform::Message msg;
        while (platform::PeekMessage() && platform::GetMessage(msg)) MainWndProc(msg);
    }
    static std::vector<int> TracksPlayed() {
        std::vector<int> out;
        for (const auto& call : Calls(Kind::PlayTrack)) out.push_back(int(call.id));
        return out;
    }
    // The playing track runs out and the window procedure hears of it.
    static void EndTrack() {
        // A failed assertion leaves only this helper, so the calling test goes on without the
        // message delivered.
        ASSERT_TRUE(platform::SimulateMusicEnd());
        DeliverMessages();
    }
};

TEST_F(CdAudioTest, RepeatPlaysTheSameTrackAgain) {
    InsertDisc(12);
    EXPECT_EQ(g_CdAudio.GetTrackCount(), 12);
    ASSERT_EQ(g_CdAudio.Play(3, kCdRepeat), 1);
    EndTrack();
    EndTrack();
    EXPECT_EQ(TracksPlayed(), (std::vector<int>{3, 3, 3}));
}

TEST_F(CdAudioTest, RandomPicksFromSevenToTheLastTrack) {
    InsertDisc(12);
    Srand(1234);
    ASSERT_EQ(g_CdAudio.Play(0, kCdRandom), 1);
    // The first Play and 200 track ends make 201 plays. The fixed seed makes the same picks on
    // every run, enough of them to meet all six tracks from 7 to 12.
    for (int i = 0; i < 200; ++i) EndTrack();
    const auto played = TracksPlayed();
    ASSERT_EQ(played.size(), 201u);
    const std::set<int> seen(played.begin(), played.end());
    EXPECT_EQ(seen, (std::set<int>{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(g_nCdMode, kCdRandom);
    EXPECT_EQ(g_nCdTrack, played.back());
}

TEST_F(CdAudioTest, OncePlaysTheTrackAndStops) {
    InsertDisc(12);
    ASSERT_EQ(g_CdAudio.Play(5, kCdOnce), 1);
    platform::ClearRecordedAudio();
    EndTrack();
    EXPECT_TRUE(TracksPlayed().empty());
    EXPECT_EQ(Calls(Kind::StopMusic).size(), 1u);
    EXPECT_EQ(g_CdAudio.IsStopped(), 1);
    EXPECT_FALSE(platform::SimulateMusicEnd());  // nothing plays
}

TEST_F(CdAudioTest, AnUnknownModeOnlyStops) {
    InsertDisc(12);
    ASSERT_EQ(g_CdAudio.Play(4, kCdRepeat), 1);
    platform::ClearRecordedAudio();
    // Mode 3 is refused with 0, but the track already playing is stopped first. The globals keep
    // the last accepted call, track 4 on repeat.
    EXPECT_EQ(g_CdAudio.Play(5, 3), 0);
    EXPECT_EQ(Calls(Kind::StopMusic).size(), 1u);
    EXPECT_TRUE(TracksPlayed().empty());
    EXPECT_EQ(g_nCdMode, kCdRepeat);
    EXPECT_EQ(g_nCdTrack, 4);
}

TEST_F(CdAudioTest, RandomOnADiscWithoutPlayMusicPlaysNothing) {
    // The last track, 6, lies below the first one random play may pick, 7.
    InsertDisc(6);
    EXPECT_EQ(g_CdAudio.Play(0, kCdRandom), 0);
    EXPECT_TRUE(TracksPlayed().empty());
}

TEST_F(CdAudioTest, NoTracksStillOpensAndPlaysNothing) {
    InsertDisc(0);
    EXPECT_EQ(g_CdAudio.GetTrackCount(), 0);
    EXPECT_EQ(g_CdAudio.Play(2, kCdRepeat), 0);
    EXPECT_FALSE(platform::SimulateMusicEnd());
}

TEST_F(CdAudioTest, TheEndOfAReplacedTrackIsNotHeard) {
    InsertDisc(12);
    g_CdAudio.Play(3, kCdOnce);
    // The end of track 3 is still queued when track 4 starts on repeat. Were it taken for the end
    // of track 4, the list would read 3, 4, 4.
    ASSERT_TRUE(platform::SimulateMusicEnd());  // posted, not yet delivered
    g_CdAudio.Play(4, kCdRepeat);
    DeliverMessages();
    EXPECT_EQ(TracksPlayed(), (std::vector<int>{3, 4}));
}

TEST_F(CdAudioTest, MinimiseAndRestorePauseAndResumeOutsideDialogs) {
    InsertDisc(12);
    g_bFullScreen = 0;
    ASSERT_EQ(OpenDisplay(), 1);
    g_CdAudio.Play(3, kCdRepeat);

    g_bDialogMode = 1;
    MainWndProc({platform::Msg::Minimized, 0, 0, {}});
    MainWndProc({platform::Msg::SysCommand, platform::kScRestore, 0, {}});
    EXPECT_TRUE(Calls(Kind::PauseMusic).empty());
    EXPECT_TRUE(Calls(Kind::ResumeMusic).empty());

    g_bDialogMode = 0;
    MainWndProc({platform::Msg::Minimized, 0, 0, {}});
    EXPECT_EQ(Calls(Kind::PauseMusic).size(), 1u);
    EXPECT_FALSE(platform::SimulateMusicEnd());  // a paused track does not run out
    MainWndProc({platform::Msg::SysCommand, platform::kScRestore, 0, {}});
    EXPECT_EQ(Calls(Kind::ResumeMusic).size(), 1u);
    // The resumed track still ends into its mode.
    EndTrack();
    // Resuming is not recorded as a new play: the second 3 comes from the repeat after EndTrack.
    EXPECT_EQ(TracksPlayed(), (std::vector<int>{3, 3}));
}

TEST_F(CdAudioTest, ClosingTwiceIsHarmless) {
    InsertDisc(12);
    g_CdAudio.Play(2, kCdRepeat);
    EXPECT_EQ(g_CdAudio.Stop(), 1);
    EXPECT_EQ(g_CdAudio.Close(), 1);
    EXPECT_EQ(g_CdAudio.Close(), 0);
    EXPECT_EQ(g_CdAudio.Play(2, kCdRepeat), 0);
}

}  // namespace
