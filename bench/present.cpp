// The presenting path without a GPU: one 640 x 480 RGB565 picture scaled and converted into
// window memory of common sizes by our scaler, and, for comparison, by SDL's own software
// conversion and stretch (what SDL's software renderer does with a streaming texture).
#include "platform/display/Display.h"
#include "platform/display/PictureScaler.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using aseview::display::PictureHeight;
using aseview::display::PictureWidth;

std::vector<uint16_t> RandomPicture() {
    std::vector<uint16_t> picture(static_cast<std::size_t>(PictureWidth) * PictureHeight);
    std::mt19937 random(1);
    for (uint16_t& pixel : picture)
        pixel = static_cast<uint16_t>(random());
    return picture;
}

// Arguments: window width and height; XRGB8888, as an X server of depth 24 has it.
void ScalerIntoWindow(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::vector<uint16_t> picture = RandomPicture();
    std::vector<uint32_t> window(static_cast<std::size_t>(width) * height);
    aseview::display::PictureScaler scaler;
    if (!scaler.Configure(width, height, width * 4, {4, 16, 8, 0, 0})) {
        state.SkipWithError("the scaler refused the window");
        return;
    }
    for (auto _ : state) {
        scaler.Scale(picture.data(), PictureWidth, window.data());
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(window.size()) * 4);
}
BENCHMARK(ScalerIntoWindow)
    ->Args({640, 480})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

// SDL's software path: the picture converted to the window format, then stretched to fit.
void SdlConvertAndStretch(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::vector<uint16_t> picture = RandomPicture();
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        picture.data(), PictureWidth, PictureHeight, 16, PictureWidth * 2, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* converted = SDL_CreateRGBSurfaceWithFormat(0, PictureWidth, PictureHeight, 32,
                                                            SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* window =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    const aseview::display::ScaledArea area = aseview::display::FitPicture(width, height);
    SDL_Rect target{area.x, area.y, area.width, area.height};
    for (auto _ : state) {
        SDL_BlitSurface(source, nullptr, converted, nullptr);
        SDL_BlitScaled(converted, nullptr, window, &target);
        benchmark::DoNotOptimize(window->pixels);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(window);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(source);
}
BENCHMARK(SdlConvertAndStretch)
    ->Args({640, 480})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
