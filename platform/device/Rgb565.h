// Pixel packing stage: 8-bit channels to 16-bit RGB565 (red in the top five bits), either
// truncated or with a 4x4 ordered dither that depends only on the pixel's position and value.
#pragma once

#include <cstdint>

namespace aseview::device {

// Bayer thresholds 0..15, indexed [y & 3][x & 3].
inline constexpr uint8_t DitherThresholds[4][4] = {
    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Channels 0..255 each.
constexpr uint16_t PackRgb565(unsigned red, unsigned green, unsigned blue) {
    return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

// Adds the pixel's threshold, scaled to the bits each channel loses, before truncating, so
// an area of one colour between two 565 steps mixes both in the right proportion.
constexpr uint16_t PackRgb565Dithered(unsigned red, unsigned green, unsigned blue, int x, int y) {
    const unsigned threshold = DitherThresholds[y & 3][x & 3];
    const unsigned r = (red + (threshold >> 1)) >> 3;
    const unsigned g = (green + (threshold >> 2)) >> 2;
    const unsigned b = (blue + (threshold >> 1)) >> 3;
    return static_cast<uint16_t>(((r > 31 ? 31 : r) << 11) | ((g > 63 ? 63 : g) << 5) |
                                 (b > 31 ? 31 : b));
}

// A colour channel 0..1 (out-of-range and NaN values clamp) to 0..255, rounded.
unsigned ChannelToByte(float value);

// 0xAARRGGBB to RGB565 without dithering (alpha ignored).
uint16_t PackColourValue(uint32_t argb);

}  // namespace aseview::device
