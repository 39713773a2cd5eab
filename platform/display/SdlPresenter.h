// How pictures reach an SDL window: through SDL's renderer where a GPU draws it, or, where the
// renderer would be a software rasterizer, straight into the window surface by our own scaler.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>

namespace aseview::display {

class SdlPresenter {
  public:
    virtual ~SdlPresenter() = default;
    // Shows one RGB565 picture (PictureWidth x PictureHeight, pitch in pixels) scaled to fit
    // and letterboxed, nearest neighbour; returns once the display's refresh allows the next.
    virtual void Present(const uint16_t* pixels, int pitchInPixels) = 0;
};

// The cheapest presenter for `window`, or nullptr when nothing can show pictures in it. Call
// before anything else draws into the window; it shows a black window.
std::unique_ptr<SdlPresenter> OpenSdlPresenter(SDL_Window* window);

// A renderer that draws through the GPU driver's software fallback (Mesa's llvmpipe and the
// like) rather than a GPU. Such renderers cost far more than writing the window's pixels.
bool RendersInSoftware(SDL_Renderer* renderer);

// The window-surface presenter alone (tests and benchmarks); nullptr where the window has no
// surface in a format the scaler writes.
std::unique_ptr<SdlPresenter> OpenSurfacePresenter(SDL_Window* window);

}  // namespace aseview::display
