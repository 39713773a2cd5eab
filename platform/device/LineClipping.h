// Line clipping stage: cuts a segment in homogeneous clip space to the visible volume
// (the viewport's clip window in x and y, 0 <= z <= w), carrying its colours along.
#pragma once

#include "platform/device/DeviceTypes.h"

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

// Cuts the segment a-b to the volume in place. Returns false when nothing of it is visible,
// or when a coordinate is not finite; a segment that crosses a boundary is shortened, never
// dropped. Every end it keeps has w > 0.
bool ClipLine(const ClipVolume& volume, ClipEnd& a, ClipEnd& b);

}  // namespace aseview::device
