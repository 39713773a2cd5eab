// Viewport mapping and rasterizer units for whole arrays: each visible vertex (outside bits 0)
// to the RasterPoint that ToRasterPoint(MapToScreen(...)) gives, bit for bit.
#pragma once

#include "platform/device/DeviceTypes.h"
#include "platform/device/ViewportMapping.h"

#include <cstddef>
#include <cstdint>

namespace aseview::device {

// Writes screen[i] for every i < count with outside[i] == 0; other entries are left alone.
// rows[i] gets screen[i].pixelY again where outside[i] == 0, and any value elsewhere.
void MapVisibleVertices(const ViewportMapping& mapping, const ClipPosition* positions,
                        const Colour* colours, const uint32_t* outside, std::size_t count,
                        RasterPoint* screen, int32_t* rows);

}  // namespace aseview::device
