// Line clipping stage: cuts a segment in homogeneous clip space to the visible volume
// (the viewport's clip window in x and y, 0 <= z <= w), carrying its colours along.
#pragma once

#include "platform/device/DeviceTypes.h"

#include <cstdint>

namespace aseview::device {

// The visible volume after the divide by w: x/w in [left, right], y/w in [bottom, top],
// z/w in [near, far].
struct ClipVolume {
    float left, right, bottom, top, nearZ, farZ;
};

struct ClipEnd {
    ClipPosition position;
    Colour colour;
};

// Bits of the boundaries a position lies beyond (0: inside the volume with w > 0). Written as
// "not inside", so that a coordinate that is not a number is beyond every boundary.
inline uint32_t OutsideBits(const ClipVolume& v, const ClipPosition& p) {
    return (!(p.x >= v.left * p.w) ? 1u : 0u) | (!(p.x <= v.right * p.w) ? 2u : 0u) |
           (!(p.y >= v.bottom * p.w) ? 4u : 0u) | (!(p.y <= v.top * p.w) ? 8u : 0u) |
           (!(p.z >= v.nearZ * p.w) ? 16u : 0u) | (!(p.z <= v.farZ * p.w) ? 32u : 0u) |
           (!(p.w > 0.0f) ? 64u : 0u);
}

// Cuts the segment a-b to the volume in place. Returns false when nothing of it is visible,
// or when a coordinate is not finite; a segment that crosses a boundary is shortened, never
// dropped. Every end it keeps has w > 0.
bool ClipLine(const ClipVolume& volume, ClipEnd& a, ClipEnd& b);

}  // namespace aseview::device
