// Viewport mapping stage: sx = x0 + (x/w - clipX) / clipWidth * width,
// sy = y0 + (clipY - y/w) / clipHeight * height, depth = (z/w - minZ) / (maxZ - minZ).
#include "platform/device/ViewportMapping.h"

namespace aseview::device {

ClipVolume VolumeOf(const Viewport& v) {
    return {v.clipX, v.clipX + v.clipWidth, v.clipY - v.clipHeight, v.clipY, v.minZ, v.maxZ};
}

ViewportMapping MappingOf(const Viewport& v) {
    ViewportMapping mapping{};
    mapping.scaleX = static_cast<float>(v.width) / v.clipWidth;
    mapping.offsetX = static_cast<float>(v.x) - v.clipX * mapping.scaleX;
    mapping.scaleY = -static_cast<float>(v.height) / v.clipHeight;
    mapping.offsetY =
        static_cast<float>(v.y) + v.clipY * static_cast<float>(v.height) / v.clipHeight;
    mapping.scaleZ = 1.0f / (v.maxZ - v.minZ);
    mapping.offsetZ = -v.minZ * mapping.scaleZ;
    return mapping;
}

}  // namespace aseview::device
