// Line rasterization stage: a fixed-point DDA. Colour and depth travel together in one
// four-lane vector, and the per-pixel loop is specialised so it carries no per-pixel branches.
#include "platform/device/LineRasterizer.h"

#include "platform/device/Rgb565.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace aseview::device {
namespace {

constexpr float FixedOne = 65536.0f;       // 16 fraction bits for positions and colours
constexpr float CoordinateLimit = 1.0e6f;  // far beyond any target; guards the conversions
constexpr float DepthSteps = 65535.0f;
constexpr int UncheckedLength = 4096;  // fixed-point drift stays below 1/16 pixel up to here

// Red, green, blue and depth of one pixel; unsigned, so steps wrap rather than overflow.
using Lanes = uint32_t __attribute__((vector_size(16)));

// Truncates toward zero; callers keep |value| below 2^62.
int64_t ToFixed(float value) {
    return static_cast<int64_t>(value);
}

using Int4 = int32_t __attribute__((vector_size(16)));

// Lane values and steps to fixed point. Values lie within 0..65535 x 2^15 (depth) and steps may
// be huge when a line is a fraction of a pixel long (and then are never taken), so both are
// bounded to that range before the conversion; the lanes then wrap as unsigned numbers.
Lanes ToLanes(Float4 values) {
    constexpr float limit = 65535.0f * 32768.0f;  // below 2^31, and exact as a float
    const Float4 low = {-limit, -limit, -limit, -limit};
    const Float4 high = {limit, limit, limit, limit};
    values = values < low ? low : values;
    values = values > high ? high : values;
    return reinterpret_cast<Lanes>(__builtin_convertvector(values, Int4));
}

// What each pixel adds before truncating: the colour bias (a half, or the dither threshold of
// its position) with the channel tables' offset, and a half for rounding the depth.
struct BiasTable {
    Lanes bias[4][4];
};

constexpr BiasTable MakeBiasTable(bool dither) {
    BiasTable table{};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const uint32_t colour = (dither ? DitherBias(x, y) : RoundingBias) + TableOffset;
            table.bias[y][x] = Lanes{colour, colour, colour, 1u << 14};
        }
    }
    return table;
}

constexpr BiasTable Dithered = MakeBiasTable(true);
constexpr BiasTable Rounded = MakeBiasTable(false);

// The walk of one line: start values at the first drawn pixel and their increments per
// pixel. Both axes run in fixed point, the major one by whole pixels, so one loop serves all
// slopes and directions.
struct LineWalk {
    int count;             // pixels along the major axis
    int64_t x, y;          // pixel units, pre-biased by one half so that >> 16 rounds
    int64_t xStep, yStep;  // one of them is exactly +-1 pixel
    Lanes values;          // red, green, blue (16 fraction bits), depth (15 fraction bits)
    Lanes steps;
};

// `Checked` tests every pixel against the target; unchecked walks are known to stay inside.
template <bool DepthTest, bool Checked>
void WalkLine(const RasterTarget& target, LineWalk walk, const BiasTable& biases) {
    const int left = target.left;
    const int top = target.top;
    const auto width = static_cast<unsigned>(target.right - target.left);
    const auto height = static_cast<unsigned>(target.bottom - target.top);
    uint16_t* const pixels = target.pixels;
    uint16_t* const depths = target.depth;
    const std::ptrdiff_t pitch = target.pitch;
    for (int i = 0; i < walk.count; ++i) {
        const auto x = static_cast<int>(walk.x >> 16);
        const auto y = static_cast<int>(walk.y >> 16);
        const Lanes biased = walk.values + biases.bias[y & 3][x & 3];
        walk.x += walk.xStep;
        walk.y += walk.yStep;
        walk.values += walk.steps;
        if constexpr (Checked) {
            if (static_cast<unsigned>(x - left) >= width ||
                static_cast<unsigned>(y - top) >= height) {
                continue;
            }
        }
        const std::ptrdiff_t at = y * pitch + x;
        const uint16_t colour = PackOffsetChannels(biased[0], biased[1], biased[2]);
        if constexpr (DepthTest) {
            // A mask from the sign of a difference rather than a branch: whether a pixel passes
            // is as good as random where lines cross, and a missed guess costs more than the
            // two stores. (A comparison, even a select, is compiled into a branch here.)
            const auto stored = static_cast<int32_t>(std::min(biased[3] >> 15, 65535u));
            const int32_t before = depths[at];
            const auto keep = static_cast<uint16_t>((before - stored) >> 31);  // fails: all ones
            depths[at] = static_cast<uint16_t>((stored & ~keep) | (before & keep));
            pixels[at] = static_cast<uint16_t>((colour & ~keep) | (pixels[at] & keep));
        } else {
            pixels[at] = colour;
        }
    }
}

void Walk(const RasterTarget& target, const LineWalk& walk, bool dither, bool checked) {
    const BiasTable& biases = dither ? Dithered : Rounded;
    if (target.depth != nullptr) {
        if (checked) {
            WalkLine<true, true>(target, walk, biases);
        } else {
            WalkLine<true, false>(target, walk, biases);
        }
    } else if (checked) {
        WalkLine<false, true>(target, walk, biases);
    } else {
        WalkLine<false, false>(target, walk, biases);
    }
}

bool IsUsable(const ScreenPoint& p) {
    return std::fabs(p.x) < CoordinateLimit && std::fabs(p.y) < CoordinateLimit &&
           std::isfinite(p.depth) && std::isfinite(p.colour.r) && std::isfinite(p.colour.g) &&
           std::isfinite(p.colour.b);
}

}  // namespace

uint16_t DepthToStored(float depth) {
    if (!(depth > 0.0f)) return 0;
    if (depth >= 1.0f) return 65535;
    return static_cast<uint16_t>(std::lround(depth * DepthSteps));
}

void RasterizeLine(const RasterTarget& target, const ScreenPoint& from, const ScreenPoint& to,
                   bool dither) {
    if (!IsUsable(from) || !IsUsable(to)) return;
    RasterizePrepared(target, ToRasterPoint(from), ToRasterPoint(to), dither);
}

void RasterizePrepared(const RasterTarget& target, const RasterPoint& from, const RasterPoint& to,
                       bool dither) {
    const int drawnTop = DrawnTop(target);
    const int drawnBottom = DrawnBottom(target);
    if (target.left >= target.right || drawnTop >= drawnBottom) return;
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const float majorFrom = xMajor ? from.x : from.y;
    const float majorDelta = xMajor ? dx : dy;
    const float minorFrom = xMajor ? from.y : from.x;
    const float minorDelta = xMajor ? dy : dx;
    const int start = xMajor ? from.pixelX : from.pixelY;
    const int end = xMajor ? to.pixelX : to.pixelY;
    if (start == end) return;
    const int step = end > start ? 1 : -1;
    int first = start;
    int last = end - step;  // the end pixel itself is not drawn
    // Ends whose pixels keep one pixel away from every edge of the target: every pixel between
    // them is inside (the rounded path strays less than a pixel from the ends), so neither the
    // major range nor each pixel needs a test.
    const bool endsInside = from.pixelX > target.left && from.pixelX < target.right - 1 &&
                            to.pixelX > target.left && to.pixelX < target.right - 1 &&
                            from.pixelY > drawnTop && from.pixelY < drawnBottom - 1 &&
                            to.pixelY > drawnTop && to.pixelY < drawnBottom - 1 &&
                            std::abs(end - start) <= UncheckedLength;
    if (!endsInside) {
        // Cut at the target's edges, not the band's: where the walk starts sets the values
        // of every pixel after, and they must not depend on the band.
        const int low = xMajor ? target.left : target.top;
        const int high = (xMajor ? target.right : target.bottom) - 1;
        if (step > 0) {
            first = std::max(first, low);
            last = std::min(last, high);
            if (first > last) return;
        } else {
            first = std::min(first, high);
            last = std::max(last, low);
            if (first < last) return;
        }
    }
    LineWalk walk{};
    walk.count = std::abs(last - first) + 1;
    const float inverse = 1.0f / majorDelta;
    const float dt = static_cast<float>(step) * inverse;  // > 0: fraction of the line per step
    const float t = (static_cast<float>(first) - majorFrom) * inverse;
    const int64_t major = (int64_t{first} << 16) + 32768;
    const int64_t majorStep = int64_t{step} << 16;
    const int64_t minor = ToFixed((minorFrom + t * minorDelta) * FixedOne) + 32768;
    const int64_t minorStep = ToFixed(dt * minorDelta * FixedOne);
    walk.x = xMajor ? major : minor;
    walk.y = xMajor ? minor : major;
    walk.xStep = xMajor ? majorStep : minorStep;
    walk.yStep = xMajor ? minorStep : majorStep;
    // Depth and colour start from a fraction inside the segment, so that no drawn pixel takes
    // a value beyond those of the two ends.
    const float inside = std::clamp(t, 0.0f, 1.0f);
    const Float4 delta = to.values - from.values;
    walk.values = ToLanes(from.values + inside * delta);
    walk.steps = ToLanes(dt * delta);
    RasterTarget drawn = target;  // the walk tests each pixel against the band
    drawn.top = drawnTop;
    drawn.bottom = drawnBottom;
    Walk(drawn, walk, dither, !endsInside);
}

}  // namespace aseview::device
