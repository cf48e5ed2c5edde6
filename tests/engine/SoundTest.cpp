/*
 * Checks the sound numbers, the fall in volume with distance, and the manager that loads, plays
 * and loops sounds. The first cases call the table and free functions directly; the rest use a
 * fixture that enables a manager, fixes the listener's place and writes small wave files. Results
 * are read from the platform's record of audio calls, so a case clears that record when earlier
 * calls would blur its answer. Ambient requests gather during a step and take effect in
 * UpdateAmbient, and finished frames move sounds towards their end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "engine/Sound.h"
#include "tests/engine/AudioFixture.h"
#include "tests/support/DataSet.h"

namespace {

using Kind = platform::AudioCall::Kind;

TEST(SoundTable, NamesByNumber) {
    // Samples the ends of runs, since a name added or dropped shifts what follows it. The kaj,
    // neya and tob runs take 23 numbers each: 72-94, 95-117 and 118-140.
    const struct { int number; const char* name; } cases[] = {
        {0, "a1.wav"},       {8, "arrow4.wav"},  {19, "bogl.wav"},    {25, "click1.wav"},  {42, "error.wav"},
        {62, "g6.wav"},      {71, "itemsuit.wav"}, {72, "kaj-s1.wav"}, {79, "kaj-die.wav"}, {81, "kaj-item.wav"},
        {94, "kaj-m13.wav"}, {95, "neya-s1.wav"}, {117, "neya-m13.wav"}, {118, "tob-s1.wav"}, {140, "tob-m13.wav"},
        {141, "menu.wav"},   {157, "water.wav"}, {158, "hole.wav"},    {165, "wave2.wav"},
    };
    for (const auto& c : cases) EXPECT_STREQ(g_aszWavName[c.number], c.name) << c.number;
}

TEST(SoundAttenuation, TwoDecibelsATileOutsideTheView) {
    const SoundListener ears{3, 10, 20};  // the view covers tiles 10-23 x 20-33
    // Volumes are in hundredths of a decibel, 200 lost for each tile beyond the view edge. At x 43
    // the source is 43 - 23 = 20 tiles out, giving -4000, still heard; at 44 it is 21 out and
    // silent.
    const struct { int map, x, y; bool heard; int32_t volume; } cases[] = {
        {3, 10, 20, true, 0},      {3, 23, 33, true, 0},       // view corners
        {3, 5, 18, true, -1000},   // 5 left, 2 above: the farther axis counts
        {3, -10, 25, true, -4000}, {3, -11, 25, false, 0},      // 20 and 21 left
        {3, 24, 20, true, -200},   {3, 43, 20, true, -4000}, {3, 44, 20, false, 0},
        {3, 15, 19, true, -200},   {3, 15, 0, true, -4000},  {3, 15, -1, false, 0},
        {3, 15, 34, true, -200},   {3, 15, 53, true, -4000}, {3, 15, 54, false, 0},
        {4, 15, 25, false, 0},     // another map
    };
    for (const auto& c : cases) {
        // Starts at a value no row expects, so an answer of heard that leaves the volume unwritten
        // fails. For unheard rows the volume is not checked and their 0 means nothing.
        int32_t volume = 1;
        EXPECT_EQ(HeardVolume(ears, c.map, c.x, c.y, volume), c.heard) << c.x << "," << c.y;
        if (c.heard) {
            EXPECT_EQ(volume, c.volume) << c.x << "," << c.y;
        }
    }
    int32_t volume;
    // A source on map -1 must not count as being on the same map as a listener that has no map.
    EXPECT_FALSE(HeardVolume(SoundListener{}, -1, 10, 20, volume));  // no current map
}

TEST(ItemSounds, ByCategoryKindAndClass) {
    // The class matters for kind 3 of category 0, where 1 gives 68 and 2 gives 70. The -1 for
    // category 2 stands for no sound, and Play ignores that number.
    const struct { int category, kind, equipClass, sound; } cases[] = {
        {1, 9, 0, 26}, {1, 11, 0, 27}, {1, 3, 0, 67},                  // goods
        {0, 0, 0, 65}, {0, 1, 0, 71}, {0, 2, 0, 69}, {0, 4, 0, 69},    // helmet, armour, boots, shield
        {0, 3, 1, 68}, {0, 3, 2, 70}, {0, 5, 0, 67}, {0, 6, 0, 67},    // bow, sword, ring, necklace
        {0, 7, 0, 25}, {2, 0, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemSoundNumber(c.category, c.kind, c.equipClass), c.sound) << c.category << "/" << c.kind;
}

class SoundManagerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        ASSERT_TRUE(sound.Create());
        sound.SetEnabled(1);
        // The same place as in the attenuation table, so its distances and volumes hold for the
        // cases below.
        g_SoundListener = {3, 10, 20};
    }
    void TearDown() override {
        // Buffers go back before the base fixture tears down; the manager itself is a member and
        // is destroyed later still.
        sound.ReleaseAll();
        g_SoundListener = {};
        AudioFixture::TearDown();
    }
    // Loads a sound of 0.1 s and answers its buffer.
    platform::SoundBuffer Load(int number) {
        WriteFile(std::string("wav/") + g_aszWavName[number], Wav8(2205));
        EXPECT_EQ(sound.LoadSound(number), 1) << number;
        return platform::RecordedAudio().back().id;
    }
    // One finished frame stands for 10 ms, so Wait(100) runs ten frames, and a length that is no
    // multiple of ten is rounded up.
    static void Wait(int ms) {
        for (int t = 0; t < ms; t += 10) platform::FrameDone();
    }

    KtSoundManager sound;
};

TEST_F(SoundManagerTest, APlayingSoundIsNotRestarted) {
    const auto click = Load(25);
    EXPECT_EQ(sound.Play(25, 0, 0), kSoundPlayed);
    // Still within the first play's 0.1 s. The call is recorded and reported as played, but with
    // started false.
    EXPECT_EQ(sound.Play(25, 0, -500), kSoundPlayed);
    Wait(100);  // its length
    EXPECT_EQ(sound.Play(25, 0, 0), kSoundPlayed);
    const auto plays = Calls(Kind::PlayBuffer);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].id, click);
    EXPECT_TRUE(plays[0].started);
    EXPECT_FALSE(plays[1].started);
    EXPECT_EQ(plays[1].volume, -500);  // it goes on at the new volume
    EXPECT_TRUE(plays[2].started);
}

TEST_F(SoundManagerTest, NumbersOutsideTheTableAndADisabledManagerPlayNothing) {
    Load(0);
    // Drops the calls made by the load, so that the final check for an empty record covers just
    // the refused requests.
    platform::ClearRecordedAudio();
    EXPECT_EQ(sound.Play(166, 0, 0), 1);  // the enabled flag
    EXPECT_EQ(sound.Play(-1, 0, 0), 1);
    EXPECT_EQ(sound.LoadSound(166), 0);
    sound.PlayAt(166, 3, 10, 20, 0);
    sound.SetEnabled(0);
    EXPECT_EQ(sound.Play(0, 0, 0), 0);
    // No file was written for number 5, so a result of 1 shows that the disabled manager did not
    // look for one.
    EXPECT_EQ(sound.LoadSound(5), 1);  // succeeds at once, reads nothing
    EXPECT_EQ(sound.PlayVoice("prologue.wav"), 0);
    sound.RequestAmbient(157, 3, 10, 20);
    sound.UpdateAmbient();
    EXPECT_TRUE(platform::RecordedAudio().empty());
}

TEST_F(SoundManagerTest, PlayAtIsQuieterWithDistanceAndSilentFarAway) {
    Load(143);
    // The source is 5 tiles left of the view and 2 above it; the larger distance counts, 5 x 200 =
    // 1000.
    sound.PlayAt(143, 3, 5, 18, 0);   // -1000
    Wait(100);
    sound.PlayAt(143, 3, -11, 25, 0);  // too far
    sound.PlayAt(143, 4, 12, 22, 0);   // another map
    g_SoundListener = {};
    sound.PlayAt(143, 3, 12, 22, 0);  // no current map
    const auto plays = Calls(Kind::PlayBuffer);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].volume, -1000);
    EXPECT_FALSE(plays[0].loop);
}

TEST_F(SoundManagerTest, AmbientSlotsPlayTheLoudestRequestAndStopWhenUnrequested) {
    const auto water = Load(157);
    const auto wind = Load(159);
    Load(25);
    platform::ClearRecordedAudio();

    // Step 1: two waters (-600 and -200), one wind out of hearing, a non-ambient sound.
    sound.RequestAmbient(157, 3, 7, 20);
    sound.RequestAmbient(157, 3, 9, 20);
    sound.RequestAmbient(159, 3, 60, 20);
    sound.RequestAmbient(25, 3, 10, 20);
    sound.UpdateAmbient();
    auto plays = Calls(Kind::PlayBuffer);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].id, water);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[0].volume, -200);
    EXPECT_TRUE(platform::IsSoundBufferPlaying(water));
    EXPECT_FALSE(platform::IsSoundBufferPlaying(wind));

    // Step 2: the loop goes on, at this step's volume.
    platform::ClearRecordedAudio();
    // Quieter than the step before on purpose: -1000 must replace -200, which shows that requests
    // do not carry over from one step to the next.
    sound.RequestAmbient(157, 3, 5, 20);
    sound.UpdateAmbient();
    plays = Calls(Kind::PlayBuffer);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FALSE(plays[0].started);
    EXPECT_EQ(plays[0].volume, -1000);

    // Step 3: nobody asks: the loop stops.
    sound.UpdateAmbient();
    EXPECT_FALSE(platform::IsSoundBufferPlaying(water));

    // A reset forgets the requests of the step without stopping anything.
    sound.RequestAmbient(157, 3, 10, 20);
    sound.UpdateAmbient();
    sound.RequestAmbient(157, 3, 10, 20);
    // The request made just above is lost here, so the loop runs on until the next update finds
    // nobody asking and stops it.
    sound.ResetAmbient();
    EXPECT_TRUE(platform::IsSoundBufferPlaying(water));
    sound.UpdateAmbient();
    EXPECT_FALSE(platform::IsSoundBufferPlaying(water));

    sound.RequestAmbient(157, 3, 10, 20);
    sound.UpdateAmbient();
    // Takes effect at once, with no update needed.
    sound.StopAmbient();
    EXPECT_FALSE(platform::IsSoundBufferPlaying(water));
}

TEST_F(SoundManagerTest, VoiceReplacesTheLastAndTakesOnlyBareNamesInsideWav) {
    // One second long, so the first voice is still sounding when the second starts and its end
    // must come from being replaced.
    WriteFile("wav/prologue.wav", Wav8(22050));
    WriteFile("wav/end1.wav", Wav8(22050));
    // A well-formed file that exists outside wav, so the refusal of "../secret.wav" cannot be put
    // down to a missing or broken file.
    WriteFile("secret.wav", Wav8(100));
    WriteFile("wav/bad.wav", {'R', 'I', 'F', 'F'});

    EXPECT_EQ(sound.PlayVoice("prologue.wav"), 1);
    const auto first = Calls(Kind::CreateBuffer).back().id;
    EXPECT_TRUE(platform::IsSoundBufferPlaying(first));
    EXPECT_FALSE(Calls(Kind::PlayBuffer).back().loop);
    EXPECT_EQ(sound.PlayVoice("end1.wav"), 1);
    EXPECT_FALSE(platform::IsSoundBufferPlaying(first));
    EXPECT_EQ(Calls(Kind::ReleaseBuffer).back().id, first);

    for (const char* name : {"../secret.wav", "..\\secret.wav", "wav/end1.wav", "/etc/passwd", "", "missing.wav",
                             "bad.wav", "c:end1.wav"}) {
        platform::ClearRecordedAudio();
        EXPECT_EQ(sound.PlayVoice(name), 0) << name;
        EXPECT_TRUE(Calls(Kind::PlayBuffer).empty()) << name;
    }
    sound.StopVoice();
    EXPECT_TRUE(Calls(Kind::CreateBuffer).empty());
}

TEST_F(SoundManagerTest, BrokenFilesFailTheLoadAndReleasingTwiceIsHarmless) {
    // A RIFF header whose size of 4 covers just the word WAVE, with no format or data chunk after
    // it.
    WriteFile("wav/coin.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    EXPECT_EQ(sound.LoadSound(27), 0);
    EXPECT_EQ(sound.LoadSound(28), 0);  // no file
    {
        // Lives in its own block so that its destructor has run before the releases are counted.
        // One buffer was made, so two ReleaseAll calls and the destructor must add up to one
        // release.
        KtSoundManager other;
        ASSERT_TRUE(other.Create());
        other.SetEnabled(1);
        WriteFile("wav/a1.wav", Wav8(10));
        ASSERT_EQ(other.LoadSound(0), 1);
        other.ReleaseAll();
        other.ReleaseAll();
    }  // and the destructor once more
    EXPECT_EQ(Calls(Kind::ReleaseBuffer).size(), 1u);
}

// A sound that is not loaded says why on the debugger output, and is not
// played: a rate of a few samples a second would take gigabytes on a sound
// device that converts it to its own.
TEST_F(SoundManagerTest, FilesNotLoadedSayWhy) {
    // The second argument is the sample rate; the headers are otherwise well formed, so the rate
    // alone gets this file and the voice below refused.
    WriteFile("wav/a1.wav", Wav8(22050, 1));
    WriteFile("wav/coin.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    WriteFile("wav/prologue.wav", Wav8(22050, 8));
    const std::string refused = ": not a PCM WAVE file the game plays\n";
    // The load is held as a function so that sounds and a voice, which use different calls and
    // message prefixes, fit one table. The messages show the path with a backslash although the
    // files are written with a slash.
    const struct { const char* what; std::function<int()> load; std::string said; } cases[] = {
        {"1 Hz", [&] { return sound.LoadSound(0); }, "\nKtDirectSound::LoadWav/wav\\a1.wav" + refused},
        {"no WAVE chunks", [&] { return sound.LoadSound(27); }, "\nKtDirectSound::LoadWav/wav\\coin.wav" + refused},
        {"no file", [&] { return sound.LoadSound(28); }, "\nKtDirectSound::LoadWav/wav\\cure.wav: cannot be read\n"},
        {"a voice at 8 Hz", [&] { return sound.PlayVoice("prologue.wav"); },
         "\nKtSoundManager::PlayVoice/wav\\prologue.wav" + refused},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.load(), 0) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.what;
    }
    // Refusal comes before the platform is asked for a buffer, so even a create followed by a
    // release would fail here.
    EXPECT_TRUE(platform::RecordedAudio().empty());
}

TEST_F(SoundManagerTest, TheDataSetHasEverySoundAndTheVoices) {
    const char* data = DataSetDir();
    // Sound paths are relative to the working directory, so it has to be the data set before the
    // first load.
    std::filesystem::current_path(data);
    for (int number = 0; number < kSoundCount; ++number) EXPECT_EQ(sound.LoadSound(number), 1) << g_aszWavName[number];
    for (const char* voice : {"prologue.wav", "end1.wav", "end2.wav"}) EXPECT_EQ(sound.PlayVoice(voice), 1) << voice;
}

}  // namespace
