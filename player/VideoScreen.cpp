/*
 * Puts up a full-screen SDL window, draws pictures centred in it, plays queued sound and turns
 * SDL's events into the few the player acts on. CreateVideoWindow comes first, since drawing needs
 * its renderer and texture. ShowPicture copies a picture into the texture and Present draws from
 * there, so an exposed window can be redrawn without the picture being handed over again. Sound is
 * separate: samples queue up on a device that OpenSound starts and StopSound closes.
 */
#include "VideoScreen.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "LoadedLibraries.h"
#include "VideoDecoder.h"

namespace movrel {

// CreateVideoWindow may have stopped halfway, so each handle is tested. What was made last goes
// first, and SDL_Quit comes after everything that belongs to SDL.
VideoScreen::~VideoScreen() {
    StopSound();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialised_) SDL_Quit();
}

namespace {

// Says on standard error why the screen could not be made.
bool Failed(const char* why) {
    std::fprintf(stderr, "movrel: no screen: %s\n", why);
    return false;
}
bool Failed() { return Failed(SDL_GetError()); }

// A variable that is set but empty counts as not asked for.
bool VideoDriverAsked() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && *asked;
}

// SDL's video drivers that draw into memory only.
bool ShowsNothing(const char* driver) {
    for (const char* blind : {"offscreen", "dummy", "evdev"})
        if (driver && std::strcmp(driver, blind) == 0) return true;
    return false;
}

}  // namespace

bool VideoScreen::CreateVideoWindow() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Failed();
    initialised_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Without a display SDL falls back to a driver that shows nothing, and the
    // video would play unseen; one asked for by name (the tests' dummy) is
    // someone's choice.
    if (!VideoDriverAsked() && ShowsNothing(driver)) return Failed("no display found");
    // An offscreen or evdev driver asked for by name passes the test above but is not headless, so
    // it gets the same renderer as a real display.
    headless_ = driver && std::strcmp(driver, "dummy") == 0;
    // Sized like the desktop as well, so that it covers the screen even where no
    // window manager makes it full screen.
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) {
        desktop.w = kScreenWidth;
        desktop.h = kScreenHeight;
    }
    window_ = SDL_CreateWindow("Flickett", 0, 0, desktop.w, desktop.h,
                               SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
    if (!window_) return Failed();
    renderer_ = SDL_CreateRenderer(window_, -1, headless_ ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC);
    // A driver may have no renderer with the flag asked for; without flags SDL takes the first one
    // it can make.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return Failed();
    // This has to follow the renderer's creation, which is what loads the GL driver.
    KeepLoadedLibraries();
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
    // Whole-number scaling keeps pixels equally large: a 640x480 screen on a 1920x1080 desktop is
    // doubled, not drawn 2.25 times as large, and black fills the rest.
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kPictureWidth,
                                 kPictureHeight);
    if (!texture_) return Failed();
    SDL_ShowCursor(SDL_DISABLE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    Present();
    return true;
}

// The whole frame is drawn anew, as the back buffer's contents are undefined after a present.
// Until the first picture arrives the screen is plain black.
void VideoScreen::Present() {
    SDL_RenderClear(renderer_);
    if (hasPicture_) {
        const SDL_Rect place{(kScreenWidth - kPictureWidth) / 2, (kScreenHeight - kPictureHeight) / 2, kPictureWidth,
                             kPictureHeight};
        SDL_RenderCopy(renderer_, texture_, nullptr, &place);
    }
    SDL_RenderPresent(renderer_);
}

void VideoScreen::ShowPicture(const Picture& picture) {
    // SDL reads a full texture's worth of pixels from the pointer, so a shorter vector would be
    // read past its end.
    if (!texture_ || picture.pixels.size() != size_t(kPictureWidth) * kPictureHeight) return;
    SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(), kPictureWidth * 4);
    hasPicture_ = true;
    Present();
}

bool VideoScreen::OpenSound(int rate, int channels) {
    // Audio is started apart from video, so a machine without sound can still show the pictures.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = Uint8(channels);
    want.samples = 1024;
    // With no changes allowed, SDL takes samples in exactly this format and converts them to
    // whatever the device plays.
    soundDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!soundDevice_) return false;
    // SDL opens a device paused; queued samples would stay silent without this.
    SDL_PauseAudioDevice(soundDevice_, 0);
    return true;
}

void VideoScreen::QueueSound(std::span<const int16_t> samples) {
    if (soundDevice_ && !samples.empty())
        SDL_QueueAudio(soundDevice_, samples.data(), Uint32(samples.size_bytes()));
}

// Closing drops sound still queued. The zeroed handle makes a second call do nothing, as when the
// destructor follows an earlier stop.
void VideoScreen::StopSound() {
    if (!soundDevice_) return;
    SDL_CloseAudioDevice(soundDevice_);
    soundDevice_ = 0;
}

ScreenEvent VideoScreen::Translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: return ScreenEvent::Closed;
    case SDL_KEYDOWN: return e.key.keysym.sym == SDLK_ESCAPE ? ScreenEvent::Escape : ScreenEvent::None;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return ScreenEvent::Closed;
        // Redraws at once from the texture; a still picture might otherwise stay damaged until the
        // next one is due.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Present();
        return ScreenEvent::None;
    default: return ScreenEvent::None;
    }
}

// Waits at most timeoutMs for a first event, then empties the queue without waiting; zero or less
// skips the wait. The first event that means something is the result: a mouse move, Esc and a
// close together give Escape. Later ones are still translated, since an expose among them has to
// redraw.
ScreenEvent VideoScreen::TakeEvents(int timeoutMs) {
    ScreenEvent result = ScreenEvent::None;
    SDL_Event e;
    if (timeoutMs > 0) {
        if (!SDL_WaitEventTimeout(&e, timeoutMs)) return result;
        result = Translate(e);
    }
    while (SDL_PollEvent(&e)) {
        const ScreenEvent next = Translate(e);
        if (result == ScreenEvent::None) result = next;
    }
    return result;
}

}  // namespace movrel
