// Pixel packing stage: colours to 16-bit RGB565 (red in the top five bits), rounded or with a
// 4x4 ordered dither that depends only on the pixel's position and colour.
#pragma once

#include <cstdint>

namespace aseview::device {

// Channel values in fixed point with 16 fraction bits, in units of one step of the channel's
// own depth: red and blue 0..31, green 0..63 (values beyond are clamped when packed).
constexpr int ChannelFractionBits = 16;
constexpr int32_t RedSteps = 31, GreenSteps = 63, BlueSteps = 31;

// What is added to a fixed-point channel before truncation: one half for plain rounding, or
// the Bayer threshold of the pixel ((2t + 1) / 32 of a step for t = 0..15) for dithering, so
// an area of one colour between two steps mixes both in the right proportion.
constexpr uint32_t RoundingBias = 1u << (ChannelFractionBits - 1);
inline constexpr uint8_t DitherThresholds[4][4] = {
    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr uint32_t DitherBias(int x, int y) {
    return ((2u * DitherThresholds[y & 3][x & 3] + 1u) << ChannelFractionBits) / 32u;
}

// Each channel's 565 bits for a whole number of steps v, at index (v + 64) & 255: clamped to
// 0..steps for v in -64..191, and the mask keeps every index inside the table whatever v is.
struct ChannelTables {
    uint16_t red[256];
    uint16_t green[256];
    uint16_t blue[256];
};

constexpr ChannelTables MakeChannelTables() {
    ChannelTables tables{};
    for (int index = 0; index < 256; ++index) {
        const int v = index - 64;
        const auto clamp = [v](int steps) { return v < 0 ? 0 : (v > steps ? steps : v); };
        tables.red[index] = static_cast<uint16_t>(clamp(RedSteps) << 11);
        tables.green[index] = static_cast<uint16_t>(clamp(GreenSteps) << 5);
        tables.blue[index] = static_cast<uint16_t>(clamp(BlueSteps));
    }
    return tables;
}

inline constexpr ChannelTables Channels = MakeChannelTables();

// The table offset (64 steps) in fixed point: a bias that includes it saves an add per channel.
constexpr uint32_t TableOffset = 64u << ChannelFractionBits;

// Channels already biased and offset by TableOffset to a pixel.
constexpr uint16_t PackOffsetChannels(uint32_t red, uint32_t green, uint32_t blue) {
    return static_cast<uint16_t>(Channels.red[(red >> ChannelFractionBits) & 255u] |
                                 Channels.green[(green >> ChannelFractionBits) & 255u] |
                                 Channels.blue[(blue >> ChannelFractionBits) & 255u]);
}

// Fixed-point channels (16 fraction bits, in steps) to a pixel; values beyond 0..steps clamp,
// and so do small negative values that wrapped around as unsigned numbers.
constexpr uint16_t PackFixedChannels(uint32_t red, uint32_t green, uint32_t blue, uint32_t bias) {
    const uint32_t add = bias + TableOffset;
    return PackOffsetChannels(red + add, green + add, blue + add);
}

// 8-bit channels, truncated: 0xFF is full intensity.
constexpr uint16_t PackRgb565(unsigned red, unsigned green, unsigned blue) {
    return static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

// 0xAARRGGBB to RGB565 without dithering (alpha ignored).
uint16_t PackColourValue(uint32_t argb);

}  // namespace aseview::device
