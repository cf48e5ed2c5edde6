#include "platform/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Cp949.h"

namespace platform {
namespace {

// SDL key to the virtual key the window procedure expects; 0 for keys it ignores.
uint32_t VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return uint32_t('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return uint32_t('0' + (key - SDLK_0));
    switch (key) {
    case SDLK_ESCAPE: return vk::kEscape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vk::kReturn;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::kShift;
    case SDLK_TAB: return vk::kTab;
    case SDLK_F12: return vk::kF12;
    case SDLK_LEFT: return vk::kLeft;
    case SDLK_RIGHT: return vk::kRight;
    case SDLK_UP: return vk::kUp;
    case SDLK_DOWN: return vk::kDown;
    case SDLK_SPACE: return vk::kSpace;
    case SDLK_BACKSPACE: return vk::kBack;
    default: return 0;
    }
}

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

bool NoWindow() {
    std::fprintf(stderr, "ombrel: no window: %s\n", SDL_GetError());
    return false;
}

}  // namespace

SdlBackend::~SdlBackend() {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::Init() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing, and the
    // game would run on unseen; one asked for by name is someone's choice.
    if (!VideoDriverAsked() && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "ombrel: no display found\n");
        return false;
    }
    // Text input starts off: the input method is alphanumeric until a Part asks for Hangul.
    SDL_StopTextInput();
    return true;
}

bool SdlBackend::OpenWindow(std::string_view title, bool fullScreen) {
    const std::string name(title);
    // Focus and minimising follow the window procedure's rules alone (a
    // network game keeps its full screen when another window takes the focus).
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (fullScreen) {
        // The desktop's own size at (0,0) as well, for displays without a
        // window manager to enlarge a full-screen window.
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop.w = 640, desktop.h = 480;
        window_ = SDL_CreateWindow(name.c_str(), 0, 0, desktop.w, desktop.h, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    }
    if (!window_) return NoWindow();
    // The window's own pixels, never a GL texture: on a display without a
    // graphics card GL is emulated on the processor at a far higher cost.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!TakeWindowPixels()) return NoWindow();
    repaint_ = false;
    Activate();
    return SDL_UpdateWindowSurface(window_) == 0 || NoWindow();
}

bool SdlBackend::TakeWindowPixels() {
    pixels_ = SDL_GetWindowSurface(window_);
    if (!pixels_) return false;
    // The picture enlarged by the largest whole factor that fits, centred.
    scale_ = std::max(1, std::min(pixels_->w / 640, pixels_->h / 480));
    left_ = std::max(0, (pixels_->w - 640 * scale_) / 2);
    top_ = std::max(0, (pixels_->h - 480 * scale_) / 2);
    // A window smaller than the picture shows its top-left part.
    visible_ = Rect{0, 0, (pixels_->w - left_) / scale_, (pixels_->h - top_) / scale_}.Intersect({0, 0, 640, 480});
    if (pixels_->format->format != pixelFormat_) {
        pixelFormat_ = pixels_->format->format;
        colours_.resize(0x10000);
        const PixelLayout layout = DisplayLayout();
        for (uint32_t p = 0; p < 0x10000; ++p) {
            const uint32_t c = UnpackColour(layout, uint16_t(p));
            colours_[p] = SDL_MapRGB(pixels_->format, RedOf(c), GreenOf(c), BlueOf(c));
        }
    }
    SDL_FillRect(pixels_, nullptr, SDL_MapRGB(pixels_->format, 0, 0, 0));
    picture_.Invalidate();
    return true;
}

uint32_t SdlBackend::ClientMouse(int x, int y) const {
    return MouseParam(std::clamp((x - left_) / scale_, 0, 639), std::clamp((y - top_) / scale_, 0, 479));
}

void SdlBackend::PointerAt(int x, int y) {
    queue.push_back({Msg::MouseMove, 0, ClientMouse(x, y), {}});
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h) queue.push_back({Msg::MouseLeave, 0, 0, {}});
}

void SdlBackend::ReportFocus() {
    if (!window_) return;
    const bool focused = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    if (focused == focused_) return;
    focused_ = focused;
    queue.push_back({focused ? Msg::SetFocus : Msg::KillFocus, 0, 0, {}});
}

void SdlBackend::ShowWindow(bool visible) {
    if (!window_) return;
    if (visible)
        SDL_ShowWindow(window_);
    else
        SDL_HideWindow(window_);
}

// Only asks: where no window manager honours it (a bare X server) the window
// stays on the screen, and the game plays on until SDL reports it minimised.
void SdlBackend::Minimize() {
    if (window_) SDL_MinimizeWindow(window_);
}

void SdlBackend::Restore() {
    minimized_ = false;
    if (window_) SDL_RestoreWindow(window_);
}

void SdlBackend::Activate() {
    if (!window_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN)) return;
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
}

void SdlBackend::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event);
    // A minimised game has nothing to draw: do not spin a core meanwhile.
    if (queue.empty() && minimized_ && SDL_WaitEventTimeout(&event, 10)) Translate(event);
    ReportFocus();
}

// Between frames the program sleeps instead of spinning: until the game's next
// 40 ms step when nothing happens, or until input arrives, but never less than
// a 60th of a second, so that a moving mouse redraws at most 60 times a second.
// The screens that pace themselves from the tick count take no more steps for
// it; those that step once a frame ask for an even pace and get a frame every
// 40 ms whatever arrives.
// The frame is timed with the performance counter: SDL's tick count rounds
// either way within its millisecond, which could end a frame 2 ms early.
constexpr double kStepMs = 40, kFrameMs = 16;

void SdlBackend::FrameDone(bool even) {
    SDL_Event event;
    const double msPerCount = 1000.0 / double(SDL_GetPerformanceFrequency());
    for (;;) {
        const double since = double(SDL_GetPerformanceCounter() - lastFrame_) * msPerCount;
        const double until = even || queue.empty() ? kStepMs : kFrameMs;
        if (since >= until) break;
        const int wait = std::max(1, int(std::ceil(until - since)));
        // An even frame leaves the input where it is until the frame is over:
        // taken at once, a flood of pointer moves costs one wake a frame.
        if (even)
            SDL_Delay(uint32_t(wait));
        else if (SDL_WaitEventTimeout(&event, wait))
            Translate(event);
    }
    ReportFocus();
    lastFrame_ = SDL_GetPerformanceCounter();
}

void SdlBackend::Idle() {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 10)) Translate(event);
    ReportFocus();
}

void SdlBackend::Translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        queue.push_back({Msg::Close, 0, 0, {}});
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: queue.push_back({Msg::Close, 0, 0, {}}); break;
        case SDL_WINDOWEVENT_MOVED: queue.push_back({Msg::Move, 0, 0, {}}); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: repaint_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) queue.push_back({Msg::Minimized, 0, 0, {}});
            minimized_ = true;
            break;
        // A window on the screen again is no longer minimised, whether the
        // desktop reports it restored or only shown.
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            if (minimized_) queue.push_back({Msg::SysCommand, kScRestore, 0, {}});
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_LEAVE: queue.push_back({Msg::MouseLeave, 0, 0, {}}); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const uint32_t key = VirtualKey(e.key.keysym.sym);
        if (!key) break;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (e.type == SDL_KEYUP && alt && key == vk::kTab)
            queue.push_back({Msg::SysKeyUp, key, 0, {}});
        else if (!alt)
            queue.push_back({e.type == SDL_KEYDOWN ? Msg::KeyDown : Msg::KeyUp, key, 0, {}});
        break;
    }
    case SDL_TEXTINPUT:
        composing_.clear();
        queue.push_back({Msg::Text, 0, 0, Utf8ToCp949(e.text.text)});
        break;
    case SDL_TEXTEDITING:
        composing_ = Utf8ToCp949(e.edit.text);
        break;
    case SDL_MOUSEMOTION:
        PointerAt(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // A click gives the window the focus, where no window manager does.
        if (down && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)) Activate();
        const bool twice = down && e.button.clicks >= 2;
        Msg id;
        if (e.button.button == SDL_BUTTON_LEFT)
            id = down ? (twice ? Msg::LButtonDblClk : Msg::LButtonDown) : Msg::LButtonUp;
        else if (e.button.button == SDL_BUTTON_RIGHT)
            id = down ? (twice ? Msg::RButtonDblClk : Msg::RButtonDown) : Msg::RButtonUp;
        else
            break;
        queue.push_back({id, 0, ClientMouse(e.button.x, e.button.y), {}});
        break;
    }
    default:
        break;
    }
}

uint32_t SdlBackend::Ticks() { return SDL_GetTicks(); }

void SdlBackend::Show(const Surface& screen) {
    if (!window_) return;
    const bool whole = repaint_;
    if (repaint_) {
        if (!TakeWindowPixels()) return;
        repaint_ = false;
    }
    const std::vector<Rect> changed = picture_.Change(screen);
    if (changed.empty()) return;
    std::vector<SDL_Rect> areas;
    for (const Rect& change : changed) {
        const Rect r = change.Intersect(visible_);
        if (r.Empty()) continue;
        Write(screen, r);
        areas.push_back({left_ + r.left * scale_, top_ + r.top * scale_, r.Width() * scale_, r.Height() * scale_});
    }
    if (whole)
        SDL_UpdateWindowSurface(window_);
    else if (!areas.empty())
        SDL_UpdateWindowSurfaceRects(window_, areas.data(), int(areas.size()));
}

void SdlBackend::Write(const Surface& screen, const Rect& rect) {
    const int bytes = pixels_->format->BytesPerPixel;
    if ((bytes == 2 || bytes == 4) && (!SDL_MUSTLOCK(pixels_) || SDL_LockSurface(pixels_) == 0)) {
        WindowPicture::Write(screen, rect,
                             {static_cast<uint8_t*>(pixels_->pixels), pixels_->pitch, bytes, left_, top_, scale_,
                              colours_.data()});
        if (SDL_MUSTLOCK(pixels_)) SDL_UnlockSurface(pixels_);
        return;
    }
    // A rarer window format: SDL converts and enlarges.
    const Uint32 format =
        screen.Layout() == PixelLayout::Rgb555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(screen.Pixels()), screen.Width(),
                                                             screen.Height(), 16, screen.Width() * 2, format);
    if (!source) return;
    SDL_Rect from{rect.left, rect.top, rect.Width(), rect.Height()};
    SDL_Rect to{left_ + rect.left * scale_, top_ + rect.top * scale_, rect.Width() * scale_, rect.Height() * scale_};
    SDL_BlitScaled(source, &from, pixels_, &to);
    SDL_FreeSurface(source);
}

void SdlBackend::ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void SdlBackend::MessageBox(std::string_view caption, std::string_view text) {
    const std::string c(caption), t(text);
    std::fprintf(stderr, "%s%s%s\n", c.c_str(), c.empty() ? "" : ": ", t.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, c.c_str(), t.c_str(), window_);
}

void SdlBackend::GrabPointer(bool on) {
    if (window_) SDL_SetWindowGrab(window_, on ? SDL_TRUE : SDL_FALSE);
}

void SdlBackend::SetTextInput(bool on) {
    composing_.clear();
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlBackend::SetTextInputArea(const Rect& area) {
    SDL_Rect r{left_ + area.left * scale_, top_ + area.top * scale_, area.Width() * scale_, area.Height() * scale_};
    SDL_SetTextInputRect(&r);
}

}  // namespace platform
