// Line rasterization stage: one pixel per step along the major axis, colour and depth
// interpolated, depth test less-or-equal with depth write, the last pixel left out.
#pragma once

#include "platform/device/DeviceTypes.h"

namespace aseview::device {

// Draws the segment from `from` to `to` into `target`, staying inside its rectangle.
// Pixel (px, py) is drawn for each major-axis step px (or py) from round(from) towards
// round(to), that end excluded, with the minor coordinate rounded. Colours are clamped to
// 0..1 after interpolation; depth is stored as 0..65535. Non-finite or absurd coordinates
// draw nothing.
void RasterizeLine(const RasterTarget& target, const ScreenPoint& from, const ScreenPoint& to,
                   bool dither);

// The 16-bit depth stored for a depth value 0..1 (clamped).
uint16_t DepthToStored(float depth);

}  // namespace aseview::device
