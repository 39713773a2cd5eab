// Line list drawing: whole-array transform, lighting and screen mapping into preallocated
// scratch, then per index pair either a direct rasterization (both ends visible) or a cut.
#include "platform/device/LineListDrawer.h"

#include "platform/device/LineClipping.h"
#include "platform/device/LineRasterizer.h"
#include "platform/device/Transform.h"

#include <algorithm>

namespace aseview::device {

LineListDrawer::LineListDrawer()
    : positions_(MaxIndexedVertices), colours_(MaxIndexedVertices), outside_(MaxIndexedVertices),
      screen_(MaxIndexedVertices), lightingScratch_(MaxIndexedVertices) {}

void LineListDrawer::Draw(const DrawSettings& settings, const RasterTarget& target,
                          const ModelVertex* vertices, std::size_t vertexCount,
                          const uint16_t* indices, std::size_t indexCount) {
    const std::size_t segmentCount = indexCount / 2;
    if (segmentCount == 0 || vertices == nullptr || indices == nullptr) return;
    const Viewport& viewport = settings.viewport;
    if (viewport.width <= 0 || viewport.height <= 0 || !(viewport.clipWidth > 0.0f) ||
        !(viewport.clipHeight > 0.0f) || !(viewport.maxZ > viewport.minZ)) {
        return;
    }
    const std::size_t count = std::min(vertexCount, MaxIndexedVertices);
    TransformPositions(settings.worldViewProjection, vertices, count, positions_.data());
    if (settings.lit) {
        LightVertices(settings.lighting, vertices, count, colours_.data(), lightingScratch_);
    } else {
        FillUnlitColours(count, colours_.data());
    }
    const ClipVolume volume = VolumeOf(viewport);
    const ViewportMapping mapping = MappingOf(viewport);
    // Two passes: the first, free of branches, runs several vertices at a time.
    uint32_t* __restrict outside = outside_.data();
    const ClipPosition* __restrict positions = positions_.data();
    for (std::size_t i = 0; i < count; ++i)
        outside[i] = OutsideBits(volume, positions[i]);
    for (std::size_t i = 0; i < count; ++i) {
        if (outside[i] == 0) {
            screen_[i] = ToRasterPoint(MapToScreen(mapping, {positions[i], colours_[i]}));
        }
    }
    batch_.Begin(target, settings.dither);
    for (std::size_t k = 0; k < segmentCount; ++k) {
        const std::size_t i = indices[2 * k];
        const std::size_t j = indices[2 * k + 1];
        if (i >= count || j >= count) continue;
        if ((outside_[i] | outside_[j]) == 0) {
            if (settings.flatShading) {
                RasterPoint end = screen_[j];
                const Float4 first = screen_[i].values;
                end.values = Float4{first[0], first[1], first[2], end.values[3]};
                RasterizePrepared(target, screen_[i], end, settings.dither, &batch_);
            } else {
                RasterizePrepared(target, screen_[i], screen_[j], settings.dither, &batch_);
            }
            continue;
        }
        if ((outside_[i] & outside_[j]) != 0) continue;  // both beyond one boundary
        ClipEnd a{positions_[i], colours_[i]};
        ClipEnd b{positions_[j], settings.flatShading ? colours_[i] : colours_[j]};
        if (!ClipLine(volume, a, b)) continue;
        batch_.Flush();  // the batch's lines come before this one
        RasterizeLine(target, MapToScreen(mapping, a), MapToScreen(mapping, b), settings.dither);
    }
    batch_.Flush();
}

}  // namespace aseview::device
