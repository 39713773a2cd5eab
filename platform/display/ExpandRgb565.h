// Widens one RGB565 pixel to 8-bit red, green and blue, as every picture leaves the program
// (PNG files, the page's canvas), so that both show the same colours.
#pragma once

#include <cstdint>

namespace aseview::display {

// Repeats each channel's high bits below it: 0 stays 0 and the channel's maximum becomes 255.
inline void ExpandRgb565(uint16_t pixel, uint8_t* red, uint8_t* green, uint8_t* blue) {
    const unsigned r = (pixel >> 11) & 0x1Fu;
    const unsigned g = (pixel >> 5) & 0x3Fu;
    const unsigned b = pixel & 0x1Fu;
    *red = static_cast<uint8_t>((r << 3) | (r >> 2));
    *green = static_cast<uint8_t>((g << 2) | (g >> 4));
    *blue = static_cast<uint8_t>((b << 3) | (b >> 2));
}

}  // namespace aseview::display
