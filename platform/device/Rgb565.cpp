// Pixel packing stage: the conversion used by clears, outside the rasterizer's inner loop.
// Clears are never dithered, so a cleared area is one exact colour.
#include "platform/device/Rgb565.h"

namespace aseview::device {

uint16_t PackColourValue(uint32_t argb) {
    return PackRgb565((argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu);
}

}  // namespace aseview::device
