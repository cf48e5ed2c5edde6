#pragma once
// The player's full-screen black window and its sound, through SDL.
#include <cstdint>
#include <span>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace movrel {

struct Picture;

enum class ScreenEvent { None, Escape, Closed };

class VideoScreen {
public:
    // The screen is 640x480, scaled to the desktop by a whole factor and
    // centred; the picture is 320x240 in its middle.
    static constexpr int kScreenWidth = 640;
    static constexpr int kScreenHeight = 480;
    static constexpr int kPictureWidth = 320;
    static constexpr int kPictureHeight = 240;

    VideoScreen() = default;
    VideoScreen(const VideoScreen&) = delete;
    VideoScreen& operator=(const VideoScreen&) = delete;
    ~VideoScreen();

    // Opens the full-screen window (desktop mode kept, cursor hidden), black.
    bool CreateVideoWindow();
    // True under SDL's dummy video driver: nothing is seen, so nothing waits.
    bool IsHeadless() const { return headless_; }

    void ShowPicture(const Picture& picture);

    // Sound is optional: without a device the video plays silent.
    bool OpenSound(int rate, int channels);
    void QueueSound(std::span<const int16_t> samples);
    void StopSound();

    // Takes every waiting event, waiting at most timeoutMs for the first;
    // Escape or Closed when one of them asks to end.
    ScreenEvent TakeEvents(int timeoutMs);

private:
    void Present();
    ScreenEvent Translate(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    uint32_t soundDevice_ = 0;
    bool hasPicture_ = false;
    bool headless_ = false;
    bool initialised_ = false;
};

}  // namespace movrel
