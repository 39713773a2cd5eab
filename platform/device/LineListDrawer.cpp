// Line list drawing: transform, lighting and screen mapping a block of vertices at a time into
// preallocated scratch, then per index pair either the line batch (both ends visible) or a cut.
#include "platform/device/LineListDrawer.h"

#include "platform/device/LineClipping.h"
#include "platform/device/LineRasterizer.h"
#include "platform/device/RasterPoints.h"
#include "platform/device/Transform.h"
#include "platform/device/WideVectors.h"

#include <algorithm>

namespace aseview::device {

LineListDrawer::LineListDrawer()
    : positions_(MaxIndexedVertices), colours_(MaxIndexedVertices), outside_(MaxIndexedVertices),
      screen_(MaxIndexedVertices), lightingScratch_(VertexBlock) {}

ASEVIEW_WIDE_VECTORS void LineListDrawer::PrepareVertices(const DrawSettings& settings,
                                                          const ClipVolume& volume,
                                                          const ViewportMapping& mapping,
                                                          const ModelVertex* vertices,
                                                          std::size_t first, std::size_t count) {
    ClipPosition* __restrict positions = positions_.data() + first;
    Colour* __restrict colours = colours_.data() + first;
    uint32_t* __restrict outside = outside_.data() + first;
    RasterPoint* __restrict screen = screen_.data() + first;
    TransformPositions(settings.worldViewProjection, vertices + first, count, positions);
    if (settings.lit) {
        LightVertices(settings.lighting, vertices + first, count, colours, lightingScratch_);
    } else {
        FillUnlitColours(count, colours);
    }
    // Two passes: the first, free of branches, runs several vertices at a time.
    for (std::size_t i = 0; i < count; ++i)
        outside[i] = OutsideBits(volume, positions[i]);
    MapVisibleVertices(mapping, positions, colours, outside, count, screen);
}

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
    const ClipVolume volume = VolumeOf(viewport);
    const ViewportMapping mapping = MappingOf(viewport);
    // Vertices a block at a time through every per-vertex stage, so that the lighting's
    // working arrays and each stage's output are still in the nearest cache for the next.
    for (std::size_t first = 0; first < count; first += VertexBlock) {
        PrepareVertices(settings, volume, mapping, vertices, first,
                        std::min(VertexBlock, count - first));
    }
    batch_.Begin(target, settings.dither);
    for (std::size_t k = 0; k < segmentCount; ++k) {
        const std::size_t i = indices[2 * k];
        const std::size_t j = indices[2 * k + 1];
        if (i >= count || j >= count) continue;
        if ((outside_[i] | outside_[j]) == 0) {
            // The end is copied only to give it the first end's colour.
            const RasterPoint* end = &screen_[j];
            RasterPoint flatEnd;
            if (settings.flatShading) {
                const Float4 first = screen_[i].values;
                flatEnd = *end;
                flatEnd.values = Float4{first[0], first[1], first[2], end->values[3]};
                end = &flatEnd;
            }
            if (batch_.Enabled()) {
                batch_.Add(screen_[i], *end);
            } else {
                RasterizePrepared(target, screen_[i], *end, settings.dither);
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
