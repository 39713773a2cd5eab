// Pixel packing stage: conversions used outside the rasterizer's inner loop.
// Clears and text use the undithered form; lines use the dithered one when dithering is on.
#include "platform/device/Rgb565.h"

namespace aseview::device {

unsigned ChannelToByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<unsigned>(value * 255.0f + 0.5f);
}

uint16_t PackColourValue(uint32_t argb) {
    return PackRgb565((argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu);
}

}  // namespace aseview::device
