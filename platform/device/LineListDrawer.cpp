// Line list drawing: transform, lighting and screen mapping a block of vertices at a time into
// preallocated scratch, then per index pair either the line batch (both ends visible) or a cut.
// Large draws are shared with the helper thread: vertex blocks are claimed one at a time, then
// each thread draws every segment's pixels in one band of rows, in segment order.
#include "platform/device/LineListDrawer.h"

#include "platform/device/LineClipping.h"
#include "platform/device/LineRasterizer.h"
#include "platform/device/RasterPoints.h"
#include "platform/device/SegmentClasses.h"
#include "platform/device/Transform.h"
#include "platform/device/WideVectors.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <thread>

namespace aseview::device {
namespace {

// How far a line's pixels may lie from the rows of its ends' pixels: half a pixel from where
// the walk starts, and the fixed-point drift, which stays below a sixteenth.
constexpr int RowMargin = 2;

using Clock = std::chrono::steady_clock;

// Waits for another thread's counter, politely when it takes long; returns how long.
Clock::duration AwaitCount(const std::atomic<std::size_t>& counter, std::size_t wanted) {
    if (counter.load(std::memory_order_acquire) >= wanted) return {};
    const Clock::time_point start = Clock::now();
    for (int spin = 0; counter.load(std::memory_order_acquire) < wanted; ++spin) {
        if (spin > 1000) std::this_thread::yield();
    }
    return Clock::now() - start;
}

// Draws after one where sharing cost more than it saved, drawn alone before trying again:
// about ten frames of the largest scene.
constexpr int DrawsAloneAfterLoss = 64;

}  // namespace

LineListDrawer::LineListDrawer(bool shareWithHelper)
    : positions_(MaxIndexedVertices), colours_(MaxIndexedVertices), outside_(MaxIndexedVertices),
      screen_(MaxIndexedVertices), rows_(MaxIndexedVertices) {
    if (shareWithHelper) helper_.emplace();
}

ASEVIEW_WIDE_VECTORS void LineListDrawer::PrepareVertices(const Job& job, std::size_t first,
                                                          std::size_t count,
                                                          LightingScratch& scratch) {
    const DrawSettings& settings = *job.settings;
    ClipPosition* __restrict positions = positions_.data() + first;
    Colour* __restrict colours = colours_.data() + first;
    uint32_t* __restrict outside = outside_.data() + first;
    RasterPoint* __restrict screen = screen_.data() + first;
    int32_t* __restrict rows = rows_.data() + first;
    TransformPositions(settings.worldViewProjection, job.vertices + first, count, positions);
    if (settings.lit) {
        LightVertices(settings.lighting, job.vertices + first, count, colours, scratch);
    } else {
        FillUnlitColours(count, colours);
    }
    // Two passes: the first, free of branches, runs several vertices at a time.
    for (std::size_t i = 0; i < count; ++i)
        outside[i] = OutsideBits(job.volume, positions[i]);
    MapVisibleVertices(job.mapping, positions, colours, outside, count, screen, rows);
}

void LineListDrawer::DrawSegments(const Job& job, const RasterTarget& target, LineBatch& batch) {
    const DrawSettings& settings = *job.settings;
    const std::size_t count = job.vertexCount;
    // Segments whose ends both lie well above or below the band leave no pixel in it.
    const auto row = [](int64_t value) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    };
    const int32_t firstRow = row(int64_t{DrawnTop(target)} - RowMargin);
    const int32_t lastRow = row(int64_t{DrawnBottom(target)} - 1 + RowMargin);
    batch.Begin(target, settings.dither);
    for (std::size_t first = 0; first < job.segmentCount; first += 8) {
        const auto segments =
            static_cast<unsigned>(std::min<std::size_t>(8, job.segmentCount - first));
        const SegmentClasses classes = ClassifySegments(
            job.indices, first, segments, outside_.data(), rows_.data(), count, firstRow, lastRow);
        for (unsigned drawn = classes.visible | classes.clipped; drawn != 0; drawn &= drawn - 1) {
            const int s = std::countr_zero(drawn);
            const std::size_t i = job.indices[2 * (first + s)];
            const std::size_t j = job.indices[2 * (first + s) + 1];
            if ((classes.visible >> s & 1u) != 0) {
                // The end is copied only to give it the first end's colour.
                const RasterPoint* end = &screen_[j];
                RasterPoint flatEnd;
                if (settings.flatShading) {
                    const Float4 from = screen_[i].values;
                    flatEnd = *end;
                    flatEnd.values = Float4{from[0], from[1], from[2], end->values[3]};
                    end = &flatEnd;
                }
                if (batch.Enabled()) {
                    batch.Add(screen_[i], *end);
                } else {
                    RasterizePrepared(target, screen_[i], *end, settings.dither);
                }
                continue;
            }
            ClipEnd a{positions_[i], colours_[i]};
            ClipEnd b{positions_[j], settings.flatShading ? colours_[i] : colours_[j]};
            if (!ClipLine(job.volume, a, b)) continue;
            batch.Flush();  // the batch's lines come before this one
            RasterizeLine(target, MapToScreen(job.mapping, a), MapToScreen(job.mapping, b),
                          settings.dither);
        }
    }
    batch.Flush();
}

int LineListDrawer::SplitRow(const Job& job) const {
    const int top = DrawnTop(job.target), bottom = DrawnBottom(job.target);
    if (splitRowForTesting_) return std::clamp(*splitRowForTesting_, top, bottom);
    // Rows of a sample of the visible vertices, in bins; the split follows the bin where the
    // count passes half. Both threads work it out alike from the same vertices.
    constexpr int Bins = 64;
    constexpr std::size_t Samples = 256;
    const int binRows = std::max(1, (bottom - top + Bins - 1) / Bins);
    int histogram[Bins] = {};
    int visible = 0;
    const std::size_t stride = std::max<std::size_t>(1, job.vertexCount / Samples);
    for (std::size_t i = 0; i < job.vertexCount; i += stride) {
        if (outside_[i] != 0) continue;
        const int bin = std::clamp((rows_[i] - top) / binRows, 0, Bins - 1);
        ++histogram[bin];
        ++visible;
    }
    int below = 0;
    for (int bin = 0; bin < Bins; ++bin) {
        below += histogram[bin];
        if (2 * below >= visible) return std::min(bottom, top + (bin + 1) * binRows);
    }
    return (top + bottom) / 2;
}

void LineListDrawer::Share(void* drawer, int participant) {
    static_cast<LineListDrawer*>(drawer)->ShareAs(participant);
}

// Participant 0 takes vertex blocks from the front and then draws the upper band, the helper
// takes them from the back and draws the lower one: meshes list their vertices in spatial
// runs, so each thread mostly draws from points it prepared itself, still in its own cache.
// Whoever is free takes what the other has not started.
Clock::duration LineListDrawer::ShareAs(int participant) {
    const Job& job = job_;
    Participant& own = participants_[participant];
    const uint64_t blocks = (job.vertexCount + VertexBlock - 1) / VertexBlock;
    for (;;) {
        uint64_t range = unclaimedBlocks_.load(std::memory_order_relaxed);
        const uint64_t front = range & 0xFFFFFFFFu, back = range >> 32;
        if (front >= back) break;
        const uint64_t claimed = participant == 0 ? range + 1 : range - (uint64_t{1} << 32);
        if (!unclaimedBlocks_.compare_exchange_weak(range, claimed, std::memory_order_relaxed)) {
            continue;
        }
        const std::size_t first = (participant == 0 ? front : back - 1) * VertexBlock;
        PrepareVertices(job, first, std::min(VertexBlock, job.vertexCount - first),
                        own.lightingScratch);
        blocksDone_.fetch_add(1, std::memory_order_release);
    }
    const Clock::duration waited = AwaitCount(blocksDone_, blocks);  // segments name any vertex
    const int split = SplitRow(job);
    for (const int band : {participant, 1 - participant}) {
        if ((claimedBands_.fetch_or(1u << band, std::memory_order_relaxed) & (1u << band)) != 0) {
            continue;
        }
        RasterTarget target = job.target;
        target.bandTop = band == 0 ? INT32_MIN : split;
        target.bandBottom = band == 0 ? split : INT32_MAX;
        DrawSegments(job, target, own.batch);
    }
    return waited;
}

void LineListDrawer::KeepHelperAwake(bool awake) {
    if (!helper_) return;
    if (awake) {
        if (!sharedSinceAwake_) return;
        sharedSinceAwake_ = false;
    }
    helper_->KeepAwake(awake);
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
    job_ = Job{&settings,          target,
               vertices,           indices,
               segmentCount,       std::min(vertexCount, MaxIndexedVertices),
               VolumeOf(viewport), MappingOf(viewport)};
    const bool share = helper_ && helper_->Available() && segmentCount >= SmallestSharedDraw;
    sharedSinceAwake_ |= share;
    if (share && drawsAlone_ == 0) {
        const Clock::time_point start = Clock::now();
        const uint64_t blocks = (job_.vertexCount + VertexBlock - 1) / VertexBlock;
        unclaimedBlocks_.store(blocks << 32, std::memory_order_relaxed);
        blocksDone_.store(0, std::memory_order_relaxed);
        claimedBands_.store(0, std::memory_order_relaxed);
        helper_->Offer(&Share, this);
        Clock::duration waited = ShareAs(0);
        const Clock::time_point drawn = Clock::now();
        helper_->Withdraw();
        const Clock::time_point end = Clock::now();
        waited += end - drawn;
        // Waiting for more than half the draw means the helper was held up (the other core
        // busy with other work): one thread alone would have been quicker for now.
        if (2 * waited > end - start && !splitRowForTesting_) drawsAlone_ = DrawsAloneAfterLoss;
        return;
    }
    if (share) --drawsAlone_;
    // Vertices a block at a time through every per-vertex stage, so that the lighting's
    // working arrays and each stage's output are still in the nearest cache for the next.
    for (std::size_t first = 0; first < job_.vertexCount; first += VertexBlock) {
        PrepareVertices(job_, first, std::min(VertexBlock, job_.vertexCount - first),
                        participants_[0].lightingScratch);
    }
    DrawSegments(job_, target, participants_[0].batch);
}

}  // namespace aseview::device
