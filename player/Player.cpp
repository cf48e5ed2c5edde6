#include "Player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "CdFolder.h"
#include "VideoDecoder.h"
#include "VideoPath.h"
#include "VideoScreen.h"

namespace movrel {
namespace {

// The longest wait between two looks at the input, in milliseconds.
constexpr int kInputPollMs = 10;

// One video on the screen, with its sound. The video has ended once the clock
// has passed both its last picture and its sound.
class VideoPlayer {
public:
    VideoPlayer(VideoScreen& screen, const PlayerHooks& hooks)
        : screen_(screen),
          hooks_(hooks),
          decoder_(VideoScreen::kPictureWidth, VideoScreen::kPictureHeight) {}

    // False when the file cannot be opened or not one picture of it decodes.
    bool OpenVideo(const std::filesystem::path& file) {
        if (playing_ || !decoder_.Open(file)) return false;
        playing_ = true;
        soundOpen_ = decoder_.SoundRate() > 0 && screen_.OpenSound(decoder_.SoundRate(), VideoDecoder::kSoundChannels);
        FetchNext();
        if (!hasNext_) {
            CloseVideo();
            return false;
        }
        start_ = std::chrono::steady_clock::now();
        return true;
    }

    void CloseVideo() {
        if (!playing_) return;
        screen_.StopSound();
        decoder_.Close();
        playing_ = false;
    }

    // Shows the picture that is due and closes the video at its end; returns
    // whether it still plays.
    bool PollVideo() {
        if (!playing_) return false;
        // Nothing is seen headless: time runs straight to what comes next.
        const double now = screen_.IsHeadless() ? NextDue() : Elapsed();
        if (hasNext_ && next_.time <= now) {
            Picture shown = std::move(next_);
            FetchNext();
            while (hasNext_ && next_.time <= now) {  // late: show only the newest
                shown = std::move(next_);
                FetchNext();
            }
            screen_.ShowPicture(shown);
            ++shownCount_;
            if (hooks_.pictureShown) hooks_.pictureShown(shownCount_);
        }
        if (!hasNext_ && now >= EndTime()) CloseVideo();
        return playing_;
    }

    // How long the loop may wait for input before the next picture is due.
    int WaitMs() const {
        if (screen_.IsHeadless() || !playing_) return 0;
        const double ms = std::ceil((NextDue() - Elapsed()) * 1000);
        return int(std::clamp(ms, 0.0, double(kInputPollMs)));
    }

private:
    void FetchNext() {
        hasNext_ = decoder_.NextPicture(next_, sound_);
        if (hasNext_) pictureEnd_ = next_.time + decoder_.FrameDuration();
        QueueDecodedSound();
    }

    void QueueDecodedSound() {
        if (!sound_.empty())  // a video without sound gives none
            soundSeconds_ += double(sound_.size()) / (decoder_.SoundRate() * VideoDecoder::kSoundChannels);
        if (soundOpen_) screen_.QueueSound(sound_);
        sound_.clear();
    }

    double EndTime() const { return std::max(pictureEnd_, soundSeconds_); }
    double NextDue() const { return hasNext_ ? next_.time : EndTime(); }
    double Elapsed() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

    VideoScreen& screen_;
    const PlayerHooks& hooks_;
    VideoDecoder decoder_;
    bool playing_ = false;
    bool soundOpen_ = false;
    Picture next_;
    bool hasNext_ = false;
    std::vector<int16_t> sound_;
    double pictureEnd_ = 0;
    double soundSeconds_ = 0;
    int shownCount_ = 0;
    std::chrono::steady_clock::time_point start_;
};

// The window's input: true when it asks for the window to go (Esc, or the
// window closed by the desktop).
bool VideoWndProc(ScreenEvent event) { return event == ScreenEvent::Escape || event == ScreenEvent::Closed; }

// Says on standard error why the player stops, and gives its exit code.
int Fail(const std::string& why) {
    std::fprintf(stderr, "movrel: %s\n", why.c_str());
    return kExitFailed;
}

}  // namespace

int RunPlayer(std::string_view commandLine, const PlayerHooks& hooks) {
    if (commandLine.empty()) return Fail("no video file name given");
    if (!IsBareFileName(commandLine)) return Fail("not a bare file name: " + std::string(commandLine));
    VideoScreen screen;
    if (!screen.CreateVideoWindow()) return kExitFailed;  // the screen said why
    std::string cdFolder;
    const auto settings = SettingsFilePath();
    if (!ReadCdFolder(settings, cdFolder)) return Fail("no \"Ombrel CD\" folder in " + settings.string());
    const auto path = FormatVideoPath(cdFolder, commandLine);
    if (!path) return Fail("the path of " + std::string(commandLine) + " is longer than 255 characters");
    const auto file = ResolveVideoPath(*path);
    if (!file) return Fail("no video " + ShownPath(*path));
    VideoPlayer player(screen, hooks);
    if (!player.OpenVideo(*file)) return Fail("cannot play " + file->string());
    for (;;) {
        if (VideoWndProc(screen.TakeEvents(player.WaitMs()))) {
            player.CloseVideo();
            return kExitEnded;
        }
        if (!player.PollVideo()) return kExitEnded;
    }
}

}  // namespace movrel
