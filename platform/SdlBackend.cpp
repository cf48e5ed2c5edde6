#include "platform/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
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

uint32_t ClientMouse(int x, int y) { return MouseParam(std::clamp(x, 0, 639), std::clamp(y, 0, 479)); }

}  // namespace

SdlBackend::~SdlBackend() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::Init() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return false;
    }
    // Text input starts off: the input method is alphanumeric until a Part asks for Hangul.
    SDL_StopTextInput();
    return true;
}

bool SdlBackend::OpenWindow(std::string_view title, bool fullScreen) {
    const std::string name(title);
    if (fullScreen) {
        // The desktop's own size at (0,0) as well, for displays without a
        // window manager to enlarge a full-screen window.
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) desktop.w = 640, desktop.h = 480;
        window_ = SDL_CreateWindow(name.c_str(), 0, 0, desktop.w, desktop.h, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    }
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return false;
    SDL_RenderSetLogicalSize(renderer_, 640, 480);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    const Uint32 format =
        DisplayLayout() == PixelLayout::Rgb555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, 640, 480);
    if (!texture_) return false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

void SdlBackend::ShowWindow(bool visible) {
    if (!window_) return;
    if (visible)
        SDL_ShowWindow(window_);
    else
        SDL_HideWindow(window_);
}

void SdlBackend::Minimize() {
    minimized_ = true;
    if (window_) SDL_MinimizeWindow(window_);
}

void SdlBackend::Restore() {
    minimized_ = false;
    if (window_) SDL_RestoreWindow(window_);
}

void SdlBackend::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event);
    // A minimised game has nothing to draw: do not spin a core meanwhile.
    if (queue.empty() && minimized_ && SDL_WaitEventTimeout(&event, 10)) Translate(event);
}

// A frame is at most 60 a second: between frames the program sleeps until
// input arrives or the frame time has passed, instead of spinning. The screens
// pace themselves from the tick count, so this changes no step.
constexpr uint32_t kFrameMs = 16;

void SdlBackend::FrameDone() {
    const uint32_t deadline = lastFrame_ + kFrameMs;
    SDL_Event event;
    for (;;) {
        const int32_t left = int32_t(deadline - SDL_GetTicks());
        if (left <= 0 || !queue.empty()) break;
        if (SDL_WaitEventTimeout(&event, left)) Translate(event);
    }
    lastFrame_ = SDL_GetTicks();
}

void SdlBackend::Idle() {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 10)) Translate(event);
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
        case SDL_WINDOWEVENT_FOCUS_LOST: queue.push_back({Msg::KillFocus, 0, 0, {}}); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) queue.push_back({Msg::SysCommand, kScMinimize, 0, {}});
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (minimized_) queue.push_back({Msg::SysCommand, kScRestore, 0, {}});
            minimized_ = false;
            break;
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
        queue.push_back({Msg::Text, 0, 0, Utf8ToCp949(e.text.text)});
        break;
    case SDL_MOUSEMOTION:
        queue.push_back({Msg::MouseMove, 0, ClientMouse(e.motion.x, e.motion.y), {}});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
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
    if (!texture_) return;
    // Uploading and presenting the whole picture is the costly part of a frame:
    // a picture that did not change is not shown again.
    // Only the rows that changed are uploaded (the moving cursor, a button).
    const uint16_t* pixels = screen.Pixels();
    const int width = screen.Width(), height = screen.Height();
    const size_t count = size_t(width) * size_t(height);
    int first = 0, last = height - 1;
    if (repaint_ || shown_.size() != count) {
        shown_.assign(count, 0);
    } else {
        auto same = [&](int y) {
            return std::memcmp(&shown_[size_t(y) * width], pixels + size_t(y) * width, size_t(width) * 2) == 0;
        };
        while (first < height && same(first)) ++first;
        if (first == height) return;
        while (same(last)) --last;
    }
    // At most 60 presents a second; vsync usually paces us already.
    const uint32_t now = SDL_GetTicks();
    if (now - lastShow_ < kFrameMs) SDL_Delay(kFrameMs - (now - lastShow_));
    lastShow_ = SDL_GetTicks();
    repaint_ = false;
    const size_t from = size_t(first) * width, to = size_t(last + 1) * width;
    std::copy(pixels + from, pixels + to, shown_.begin() + ptrdiff_t(from));
    const SDL_Rect rows{0, first, width, last + 1 - first};
    SDL_UpdateTexture(texture_, &rows, pixels + from, width * 2);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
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
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace platform
