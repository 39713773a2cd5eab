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

// floor(value + 0.5) for |value| < 2^30, without a library call.
inline int RoundToPixel(float value) {
    const float shifted = value + 0.5f;
    const int truncated = static_cast<int>(shifted);
    return truncated - (static_cast<float>(truncated) > shifted ? 1 : 0);
}

// A screen point in rasterizer units, colours clamped to 0..2 (a lit colour plus a full
// highlight) and depth to 0..1. Coordinates must lie within +-1e6.
inline RasterPoint ToRasterPoint(const ScreenPoint& p) {
    const Float4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    const Float4 high = {2.0f, 2.0f, 2.0f, 1.0f};
    const Float4 scale = {31.0f * 65536.0f, 63.0f * 65536.0f, 31.0f * 65536.0f,
                          65535.0f * 32768.0f};
    Float4 values = {p.colour.r, p.colour.g, p.colour.b, p.depth};
    values = values > zero ? values : zero;  // NaN becomes 0
    values = values < high ? values : high;
    return {values * scale, p.x, p.y, RoundToPixel(p.x), RoundToPixel(p.y)};
}

// RasterizeLine for points already converted, whose values the caller knows to be finite and
// whose coordinates lie within +-1e6 (as do ends inside the clip volume of any viewport).
void RasterizePrepared(const RasterTarget& target, const RasterPoint& from, const RasterPoint& to,
                       bool dither);

// The 16-bit depth stored for a depth value 0..1 (clamped).
uint16_t DepthToStored(float depth);

}  // namespace aseview::device
