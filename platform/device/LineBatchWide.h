// The line batch's walk for eight lines at a time, in AVX2 vectors, for machines that have
// them; the same values, pixels and order as the four-lane walk in LineBatch.cpp.
#pragma once

#include "platform/device/DeviceTypes.h"

#include <algorithm>
#include <cstdint>

namespace aseview::device {

// Whether this machine runs DrawEightLanes (checked once).
bool EightLanesAvailable();

// Draws lines 0..size-1 of `from`/`to` (eight each; unused ones must draw nothing) as
// LineBatch::Flush does. Only where EightLanesAvailable() and LineBatch enabled batching.
void DrawEightLanes(const RasterTarget& target, const RasterPoint* from, const RasterPoint* to,
                    int size, bool dither);

// One depth-tested pixel at `offset` of the target's pixels and depths: it passes where its
// depth is at most the stored one, and then both its depth and its colour are stored; where it
// fails both stay. Whether a pixel passes is as good as random where lines cross, so the test
// must not be a branch, whose missed guesses would cost more than the pixel.
inline void StoreTestedPixel(uint16_t* pixels, uint16_t* depthBuffer, int32_t offset,
                             uint16_t colour, int32_t depth) {
#if defined(__x86_64__) && defined(__GNUC__)
    // Compilers turn every spelling of this select into a branch, or into a mask of five
    // operations; conditional moves on the one comparison's carry take two. This is the
    // innermost loop of drawing: one comparison, two conditional moves, two stores.
    uint32_t before;
    uint32_t kept = static_cast<uint32_t>(depth), shown = colour;
    asm("movzwl %[depthAt], %[before]\n\t"
        "cmpl %[kept], %[before]\n\t"    // carry: before < depth, the pixel fails
        "cmovbl %[before], %[kept]\n\t"  // the depth kept
        "movw %w[kept], %[depthAt]\n\t"
        "cmovbw %[pixelAt], %w[shown]\n\t"  // the colour kept
        "movw %w[shown], %[pixelAt]"
        : [before] "=&r"(before), [kept] "+r"(kept), [shown] "+r"(shown),
          [depthAt] "+m"(depthBuffer[offset]), [pixelAt] "+m"(pixels[offset])
        :
        : "cc");
#else
    // A mask from the sign of the difference: all ones where the pixel fails.
    const int32_t before = depthBuffer[offset];
    const auto keep = static_cast<uint16_t>((before - depth) >> 31);
    depthBuffer[offset] = static_cast<uint16_t>(std::min(before, depth));
    pixels[offset] = static_cast<uint16_t>((colour & ~keep) | (pixels[offset] & keep));
#endif
}

// Depth-tested stores of one walked line's pixels in drawing order, shared by both walks:
// pixel k at target offset at[k * stride] with colours[k * stride] and depths[k * stride].
inline void StoreWalkedPixels(const RasterTarget& target, const int32_t* at,
                              const uint16_t* colours, const uint16_t* depths, int stride,
                              int count) {
    for (int k = 0; k < count * stride; k += stride)
        StoreTestedPixel(target.pixels, target.depth, at[k], colours[k], depths[k]);
}

// The pixels of walked lanes 0..size-1, lane after lane, as StoreWalkedPixels stores them one
// lane at a time, but in one loop: a batch's lines differ in length too much for the branch
// predictor to guess where each lane's loop ends, and one wrong guess costs more than a
// pixel. Pixel k of a lane is walk entry k * Lanes + lane.
template <int Lanes, int MaxLength>
inline void StoreWalkedLanes(const RasterTarget& target, const int32_t* at, const uint16_t* colours,
                             const uint16_t* depths, const int32_t* counts, int size) {
    // Each lane writes a whole row of entries, and the next lane overwrites what lies past the
    // first lane's count: no write depends on a count, so the compiler keeps it in vectors.
    uint16_t order[Lanes * MaxLength + MaxLength];
    int total = 0;
    for (int lane = 0; lane < size; ++lane) {
        for (int k = 0; k < MaxLength; ++k)
            order[total + k] = static_cast<uint16_t>(k * Lanes + lane);
        total += counts[lane];
    }
    for (int f = 0; f < total; ++f) {
        const int e = order[f];
        StoreTestedPixel(target.pixels, target.depth, at[e], colours[e], depths[e]);
    }
}

}  // namespace aseview::device
