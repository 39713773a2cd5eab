// Viewport mapping stage: from clip space to pixels and depth, y growing downward. Pixel
// centres sit at whole coordinates, so the middle of a 640 x 480 viewport is pixel (320, 240).
#pragma once

#include "platform/device/DeviceTypes.h"
#include "platform/device/LineClipping.h"

namespace aseview::device {

// The viewport rectangle on the target and the clip window it shows.
struct Viewport {
    int x, y, width, height;
    float clipX, clipY, clipWidth, clipHeight;  // clipY is the top edge, y/w grows upward
    float minZ, maxZ;
};

struct ViewportMapping {
    float scaleX, offsetX, scaleY, offsetY, scaleZ, offsetZ;
};

// The clip volume a viewport shows, and its mapping to pixels. Both expect positive clip
// sizes and maxZ > minZ, which the viewport's owner checks when it is set.
ClipVolume VolumeOf(const Viewport& viewport);
ViewportMapping MappingOf(const Viewport& viewport);
// Divides by w (w > 0, as ClipLine leaves it) and maps to pixel coordinates and depth.
inline ScreenPoint MapToScreen(const ViewportMapping& mapping, const ClipEnd& end) {
    const float inverseW = 1.0f / end.position.w;
    return {end.position.x * inverseW * mapping.scaleX + mapping.offsetX,
            end.position.y * inverseW * mapping.scaleY + mapping.offsetY,
            end.position.z * inverseW * mapping.scaleZ + mapping.offsetZ, end.colour};
}

}  // namespace aseview::device
