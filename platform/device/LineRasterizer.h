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

// A screen point in rasterizer units, colours clamped to 0..2 (a lit colour plus a full
// highlight) and depth to 0..1.
inline RasterPoint ToRasterPoint(const ScreenPoint& p) {
    const auto clamp = [](float value, float high) {
        return value > 0.0f ? (value < high ? value : high) : 0.0f;  // NaN becomes 0
    };
    return {p.x,
            p.y,
            clamp(p.depth, 1.0f) * (65535.0f * 32768.0f),
            clamp(p.colour.r, 2.0f) * (31.0f * 65536.0f),
            clamp(p.colour.g, 2.0f) * (63.0f * 65536.0f),
            clamp(p.colour.b, 2.0f) * (31.0f * 65536.0f)};
}

// RasterizeLine for points already converted, whose values the caller knows to be finite and
// whose coordinates lie within +-1e6 (as do ends inside the clip volume of any viewport).
void RasterizePrepared(const RasterTarget& target, const RasterPoint& from, const RasterPoint& to,
                       bool dither);

// The 16-bit depth stored for a depth value 0..1 (clamped).
uint16_t DepthToStored(float depth);

}  // namespace aseview::device
