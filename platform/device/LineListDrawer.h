// The draw of an indexed line list through every stage: transform, lighting, clipping,
// viewport mapping and rasterization. Scratch arrays are made once, so drawing allocates nothing.
#pragma once

#include "platform/device/DeviceTypes.h"
#include "platform/device/Lighting.h"
#include "platform/device/LineBatch.h"
#include "platform/device/Matrix.h"
#include "platform/device/ViewportMapping.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace aseview::device {

struct DrawSettings {
    Matrix4 worldViewProjection;
    Viewport viewport;
    bool lit;  // false: no material selected, every vertex is white
    LightingSetup lighting;
    bool dither;
    bool flatShading;  // each segment takes the colour of its first end
};

class LineListDrawer {
  public:
    LineListDrawer();

    // Segment k joins indices[2k] and indices[2k+1]; a trailing odd index draws nothing, and
    // a segment naming a vertex at or beyond `vertexCount` is skipped. Only the first
    // MaxIndexedVertices vertices can be named by 16-bit indices, so only those are read.
    void Draw(const DrawSettings& settings, const RasterTarget& target, const ModelVertex* vertices,
              std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount);

  private:
    static constexpr std::size_t VertexBlock = 512;  // lighting scratch stays within L1

    // Transform, lighting, outside bits and screen points of vertices first..first+count-1.
    void PrepareVertices(const DrawSettings& settings, const ClipVolume& volume,
                         const ViewportMapping& mapping, const ModelVertex* vertices,
                         std::size_t first, std::size_t count);

    std::vector<ClipPosition> positions_;
    std::vector<Colour> colours_;
    std::vector<uint32_t> outside_;    // OutsideBits of each position
    std::vector<RasterPoint> screen_;  // valid where outside_ is 0
    LightingScratch lightingScratch_;
    LineBatch batch_;
};

}  // namespace aseview::device
