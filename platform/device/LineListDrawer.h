// The draw of an indexed line list through every stage: transform, lighting, clipping,
// viewport mapping and rasterization. Scratch arrays are made once, so drawing allocates nothing.
#pragma once

#include "platform/device/DeviceTypes.h"
#include "platform/device/HelperThread.h"
#include "platform/device/Lighting.h"
#include "platform/device/LineBatch.h"
#include "platform/device/Matrix.h"
#include "platform/device/ViewportMapping.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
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
    // With `shareWithHelper`, large draws are split with a helper thread started here (where
    // threads exist): the vertices by blocks, the pixels by bands of rows. The pixels are the
    // same either way.
    explicit LineListDrawer(bool shareWithHelper = true);

    // Segment k joins indices[2k] and indices[2k+1]; a trailing odd index draws nothing, and
    // a segment naming a vertex at or beyond `vertexCount` is skipped. Only the first
    // MaxIndexedVertices vertices can be named by 16-bit indices, so only those are read.
    void Draw(const DrawSettings& settings, const RasterTarget& target, const ModelVertex* vertices,
              std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount);

    // From the start of a frame to the end of its scene the draws follow each other closely:
    // the helper then waits for them awake rather than asleep. Only when the frame before
    // had draws large enough to share, so that small scenes never wake it.
    void KeepHelperAwake(bool awake);

    // Where the next shared draws split their rows (tests: the pixels must not depend on it);
    // unset, each draw splits where half of its visible vertices lie above. While set, large
    // draws are always shared, however slow the helper.
    void SetSplitRowForTesting(std::optional<int> row) { splitRowForTesting_ = row; }

  private:
    static constexpr std::size_t VertexBlock = 512;          // lighting scratch stays within L1
    static constexpr std::size_t SmallestSharedDraw = 1024;  // segments; below, one thread

    // What one thread draws with: its own scratch and batch.
    struct Participant {
        Participant() : lightingScratch(VertexBlock) {}
        LightingScratch lightingScratch;
        LineBatch batch;
    };

    // The draw in hand, as both threads see it.
    struct Job {
        const DrawSettings* settings;
        RasterTarget target;
        const ModelVertex* vertices;
        const uint16_t* indices;
        std::size_t segmentCount;
        std::size_t vertexCount;  // prepared, at most MaxIndexedVertices
        ClipVolume volume;
        ViewportMapping mapping;
    };

    // Transform, lighting, outside bits and screen points of vertices first..first+count-1.
    void PrepareVertices(const Job& job, std::size_t first, std::size_t count,
                         LightingScratch& scratch);
    // Every segment's pixels that fall on `target` (a band of the job's target, or all of it).
    void DrawSegments(const Job& job, const RasterTarget& target, LineBatch& batch);
    // The row dividing the two bands.
    int SplitRow(const Job& job) const;
    static void Share(void* drawer, int participant);
    // This thread's part of a shared draw; returns how long it waited for the other.
    std::chrono::steady_clock::duration ShareAs(int participant);

    std::vector<ClipPosition> positions_;
    std::vector<Colour> colours_;
    std::vector<uint32_t> outside_;    // OutsideBits of each position
    std::vector<RasterPoint> screen_;  // valid where outside_ is 0
    // Each visible vertex's pixel row again (valid where outside_ is 0): deciding which band a
    // segment touches then reads these few bytes, not whole screen points that the other
    // thread may have prepared.
    std::vector<int32_t> rows_;
    Participant participants_[2];
    Job job_{};
    std::atomic<uint64_t> unclaimedBlocks_{0};  // blocks [low half, high half) still to do
    std::atomic<std::size_t> blocksDone_{0};
    std::atomic<unsigned> claimedBands_{0};  // bit b: band b taken
    std::optional<int> splitRowForTesting_;
    bool sharedSinceAwake_ = false;       // a large draw came since the helper was last kept awake
    int drawsAlone_ = 0;                  // large draws still to draw alone after sharing lost time
    std::optional<HelperThread> helper_;  // last: started after everything it reads exists
};

}  // namespace aseview::device
