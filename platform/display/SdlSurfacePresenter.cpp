// Presenting without a GPU: the picture is scaled and converted straight into the window
// surface's memory (SDL's X11 shared-memory image), then the surface is sent to the window.
// Nothing waits for the vertical blank on this path, so frames are paced to the refresh rate.
#include "platform/display/PictureScaler.h"
#include "platform/display/SdlPresenter.h"

#include <chrono>
#include <optional>
#include <thread>

namespace aseview::display {
namespace {

using Clock = std::chrono::steady_clock;

// The scaler's description of an SDL surface format, if it writes that format.
std::optional<WindowPixelFormat> ScalerFormatOf(const SDL_PixelFormat& format) {
    if (format.format == SDL_PIXELFORMAT_RGB565) return WindowPixelFormat{2, 11, 5, 0, 0};
    if (format.BytesPerPixel != 4 || format.Rloss != 0 || format.Gloss != 0 || format.Bloss != 0) {
        return std::nullopt;
    }
    return WindowPixelFormat{4, format.Rshift, format.Gshift, format.Bshift, format.Amask};
}

// One refresh of the window's display; 60 Hz where the display does not say.
Clock::duration RefreshPeriod(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int rate = 60;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate >= 24 &&
        mode.refresh_rate <= 480) {
        rate = mode.refresh_rate;
    }
    return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / rate;
}

class SurfacePresenter final : public SdlPresenter {
  public:
    SurfacePresenter(SDL_Window* window, Clock::duration period)
        : window_(window), period_(period), nextFrame_(Clock::now()) {}

    // Configures the scaler for the window's current surface; false if it cannot write it.
    bool Prepare() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) return false;
        if (surface == surface_ && scaler_.Matches(surface->w, surface->h, surface->pitch)) {
            return true;
        }
        surface_ = surface;
        const std::optional<WindowPixelFormat> format = ScalerFormatOf(*surface->format);
        return format && scaler_.Configure(surface->w, surface->h, surface->pitch, *format);
    }

    void Present(const uint16_t* pixels, int pitchInPixels) override {
        // A resized window has a new surface, and the maps are made anew for it (the only
        // allocation here, and only then).
        if (!Prepare()) return;
        if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
        scaler_.Scale(pixels, pitchInPixels, surface_->pixels);
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
        SDL_UpdateWindowSurface(window_);
        WaitForRefresh();
    }

    void ShowBlack() {
        if (!Prepare()) return;
        SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window_);
    }

  private:
    // What a flip that waits for the vertical blank gives: at most one picture a refresh. A
    // late frame is not made up for; the next one is again a full period later.
    void WaitForRefresh() {
        const Clock::time_point now = Clock::now();
        if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
        nextFrame_ = std::max(nextFrame_, now) + period_;
    }

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    PictureScaler scaler_;
    Clock::duration period_;
    Clock::time_point nextFrame_;
};

}  // namespace

std::unique_ptr<SdlPresenter> OpenSurfacePresenter(SDL_Window* window) {
    // Asked before the surface exists: once it does, no renderer may take the window over.
    SDL_PixelFormat* windowFormat = SDL_AllocFormat(SDL_GetWindowPixelFormat(window));
    if (windowFormat == nullptr) return nullptr;
    const bool writable = ScalerFormatOf(*windowFormat).has_value();
    SDL_FreeFormat(windowFormat);
    if (!writable) return nullptr;
    // Without this SDL would put the window surface itself through an accelerated renderer,
    // which without a GPU is the software rasterizer this path avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto presenter = std::make_unique<SurfacePresenter>(window, RefreshPeriod(window));
    if (!presenter->Prepare()) return nullptr;
    presenter->ShowBlack();
    return presenter;
}

}  // namespace aseview::display
