// SDL2 backend: one window, shown through the cheapest presenter SDL offers for it
// (SdlPresenter.h); SDL's events become the window manager's input events.
#include "platform/display/SdlDisplay.h"

#include "platform/display/SdlKeys.h"
#include "platform/display/SdlVideoDrivers.h"
#include "platform/display/WindowSystemDisplay.h"

#include <cstring>
#include <string>

namespace aseview::display {
namespace {

std::optional<InputEvent> Translate(const SDL_Event& event) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
    case SDL_KEYDOWN:
        if (const uint32_t key = VirtualKeyForSdlKey(event.key.keysym.sym)) {
            return InputEvent{Kind::KeyDown, key};
        }
        return std::nullopt;
    case SDL_MOUSEMOTION:
        return InputEvent{Kind::PointerMoved, 0};
    // With its only window closing SDL also reports SDL_QUIT, as it does for SIGINT and
    // SIGTERM: that one event stands for every close request of the window system.
    case SDL_QUIT:
        return InputEvent{Kind::CloseRequested, 0};
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return InputEvent{Kind::FocusGained, 0};
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return InputEvent{Kind::FocusLost, 0};
        case SDL_WINDOWEVENT_ENTER:
            return InputEvent{Kind::PointerMoved, 0};
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

// With no window system to talk to, SDL settles on a driver that shows nothing ("offscreen",
// "dummy"). That is no display: only an explicit SDL_VIDEODRIVER may choose such a driver.
bool InvisibleDriverNotAskedFor() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::strstr(asked, driver) == nullptr;
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::Open(bool windowed, std::optional<long> frameLimit,
                                             const char* title) {
    const EnvironmentLookup environment = [](const char* name) { return SDL_getenv(name); };
    if (NoWindowSystemNamed(environment)) return nullptr;
    if (const std::string drivers = VideoDriversToTry(environment); !drivers.empty()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    if (InvisibleDriverNotAskedFor()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlDisplay> display(new SdlDisplay(frameLimit));

    // Full screen also starts as a borderless window the size of the desktop, so that it covers
    // the screen even where no window manager carries out the full-screen request.
    SDL_Rect area{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, PictureWidth, PictureHeight};
    Uint32 windowFlags = 0;
    if (!windowed) {
        windowFlags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        if (SDL_GetDisplayBounds(0, &area) != 0) return nullptr;
    }
    display->window_ = SDL_CreateWindow(title, area.x, area.y, area.w, area.h, windowFlags);
    if (display->window_ == nullptr) return nullptr;
    display->presenter_ = OpenSdlPresenter(display->window_);
    if (display->presenter_ == nullptr) return nullptr;
    // A full-screen window lies under the pointer from the start; say so, as if it had moved.
    display->pointerOverWindowAtStart_ = !windowed;
    return display;
}

SdlDisplay::~SdlDisplay() {
    presenter_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

void SdlDisplay::Present(const uint16_t* pixels, int pitchInPixels) {
    if (!keeper_.Keep(pixels, pitchInPixels)) return;
    presenter_->Present(pixels, pitchInPixels);
}

void SdlDisplay::PollEvents(const std::function<void(const InputEvent&)>& sink) {
    if (pointerOverWindowAtStart_) {
        pointerOverWindowAtStart_ = false;
        sink(InputEvent{InputEvent::Kind::PointerMoved, 0});
    }
    if (waitedEvent_) {
        const SDL_Event event = *waitedEvent_;
        waitedEvent_.reset();
        if (const auto input = Translate(event)) sink(*input);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (const auto input = Translate(event)) sink(*input);
    }
    if (keeper_.TakeCloseRequest()) sink(InputEvent{InputEvent::Kind::CloseRequested, 0});
}

void SdlDisplay::WaitForEvent(int timeoutMs) {
    if (waitedEvent_ || keeper_.CloseRequestPending() || pointerOverWindowAtStart_) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) waitedEvent_ = event;
}

void SdlDisplay::SetPointerVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlDisplay::HasInputFocus() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

std::unique_ptr<Display> OpenWindowSystemDisplay(bool windowed, std::optional<long> frameLimit,
                                                 const char* title) {
    return SdlDisplay::Open(windowed, frameLimit, title);
}

}  // namespace aseview::display
