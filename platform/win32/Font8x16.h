// The built-in bitmap font of device contexts: fixed cells of 8 x 16 pixels for printable ASCII.
// Row bytes run top to bottom; bit 7 is the leftmost pixel of a row.
#pragma once

#include <cstdint>

namespace aseview::gdi {

constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 16;

// The 16 rows of the glyph for `character`; bytes outside 0x20..0x7E get a hollow box.
const uint8_t* GlyphRows(unsigned char character);

}  // namespace aseview::gdi
