// Line rasterization stage: a fixed-point DDA. The per-pixel loop is specialised for the
// major axis, depth testing and dithering so that it carries no per-pixel branches on them.
#include "platform/device/LineRasterizer.h"

#include "platform/device/Rgb565.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace aseview::device {
namespace {

constexpr float FixedOne = 65536.0f;       // 16.16 fixed point for positions and colours
constexpr float CoordinateLimit = 1.0e6f;  // far beyond any target; guards the conversions

int64_t ToFixed(float value) {
    return static_cast<int64_t>(std::llround(value * FixedOne));
}

int RoundToPixel(float value) {
    return static_cast<int>(std::floor(value + 0.5f));
}

unsigned FixedToByte(int64_t value) {
    const int64_t whole = (value + 32768) >> 16;
    return static_cast<unsigned>(std::clamp<int64_t>(whole, 0, 255));
}

// The walk of one line: start values at the first drawn step and their increments per step.
struct LineWalk {
    int first;      // first major coordinate drawn
    int step;       // +1 or -1
    int count;      // pixels along the major axis
    int64_t minor;  // 16.16, pre-biased by one half so that >> 16 rounds
    int64_t minorStep;
    int64_t depth;  // 0..65535 in 16.16
    int64_t depthStep;
    int64_t colour[3];  // 0..255 in 16.16
    int64_t colourStep[3];
};

template <bool XMajor, bool DepthTest, bool Dither>
void WalkLine(const RasterTarget& target, LineWalk walk) {
    const int minorLow = XMajor ? target.top : target.left;
    const unsigned minorSpan =
        static_cast<unsigned>(XMajor ? target.bottom - target.top : target.right - target.left);
    int major = walk.first;
    for (int i = 0; i < walk.count; ++i) {
        const int minor = static_cast<int>(walk.minor >> 16);
        if (static_cast<unsigned>(minor - minorLow) < minorSpan) {
            const int x = XMajor ? major : minor;
            const int y = XMajor ? minor : major;
            bool visible = true;
            if constexpr (DepthTest) {
                const int64_t rounded = (walk.depth + 32768) >> 16;
                const auto stored = static_cast<uint16_t>(std::clamp<int64_t>(rounded, 0, 65535));
                uint16_t& depth =
                    target.depth[static_cast<std::ptrdiff_t>(y) * target.depthPitch + x];
                visible = stored <= depth;
                if (visible) depth = stored;
            }
            if (visible) {
                const unsigned r = FixedToByte(walk.colour[0]);
                const unsigned g = FixedToByte(walk.colour[1]);
                const unsigned b = FixedToByte(walk.colour[2]);
                uint16_t& pixel =
                    target.pixels[static_cast<std::ptrdiff_t>(y) * target.pixelPitch + x];
                if constexpr (Dither) {
                    pixel = PackRgb565Dithered(r, g, b, x, y);
                } else {
                    pixel = PackRgb565(r, g, b);
                }
            }
        }
        major += walk.step;
        walk.minor += walk.minorStep;
        walk.depth += walk.depthStep;
        for (int c = 0; c < 3; ++c) {
            walk.colour[c] += walk.colourStep[c];
        }
    }
}

template <bool XMajor>
void Dispatch(const RasterTarget& target, const LineWalk& walk, bool dither) {
    if (target.depth != nullptr) {
        if (dither) {
            WalkLine<XMajor, true, true>(target, walk);
        } else {
            WalkLine<XMajor, true, false>(target, walk);
        }
    } else if (dither) {
        WalkLine<XMajor, false, true>(target, walk);
    } else {
        WalkLine<XMajor, false, false>(target, walk);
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
    return static_cast<uint16_t>(depth * 65535.0f + 0.5f);
}

void RasterizeLine(const RasterTarget& target, const ScreenPoint& from, const ScreenPoint& to,
                   bool dither) {
    if (!IsUsable(from) || !IsUsable(to)) return;
    if (target.left >= target.right || target.top >= target.bottom) return;
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const float majorFrom = xMajor ? from.x : from.y;
    const float majorDelta = xMajor ? dx : dy;
    const float minorFrom = xMajor ? from.y : from.x;
    const float minorDelta = xMajor ? dy : dx;
    const int start = RoundToPixel(majorFrom);
    const int end = RoundToPixel(xMajor ? to.x : to.y);
    if (start == end) return;
    const int step = end > start ? 1 : -1;
    const int low = xMajor ? target.left : target.top;
    const int high = (xMajor ? target.right : target.bottom) - 1;
    int first = start;
    int last = end - step;  // the end pixel itself is not drawn
    if (step > 0) {
        first = std::max(first, low);
        last = std::min(last, high);
        if (first > last) return;
    } else {
        first = std::min(first, high);
        last = std::max(last, low);
        if (first < last) return;
    }
    LineWalk walk{};
    walk.first = first;
    walk.step = step;
    walk.count = std::abs(last - first) + 1;
    const float t = (static_cast<float>(first) - majorFrom) / majorDelta;
    const float dt = static_cast<float>(step) / majorDelta;
    walk.minor = ToFixed(minorFrom + t * minorDelta) + 32768;
    walk.minorStep = ToFixed(dt * minorDelta);
    const float fromDepth = std::clamp(from.depth, -1.0f, 2.0f);
    const float depthDelta = std::clamp(to.depth, -1.0f, 2.0f) - fromDepth;
    walk.depth = ToFixed((fromDepth + t * depthDelta) * 65535.0f);
    walk.depthStep = ToFixed(dt * depthDelta * 65535.0f);
    // Lit colours reach at most 2 (base + highlight); clamping keeps the sums in range.
    const float fromColour[3] = {std::clamp(from.colour.r, 0.0f, 2.0f),
                                 std::clamp(from.colour.g, 0.0f, 2.0f),
                                 std::clamp(from.colour.b, 0.0f, 2.0f)};
    const float toColour[3] = {std::clamp(to.colour.r, 0.0f, 2.0f),
                               std::clamp(to.colour.g, 0.0f, 2.0f),
                               std::clamp(to.colour.b, 0.0f, 2.0f)};
    for (int c = 0; c < 3; ++c) {
        const float delta = (toColour[c] - fromColour[c]) * 255.0f;
        walk.colour[c] = ToFixed(fromColour[c] * 255.0f + t * delta);
        walk.colourStep[c] = ToFixed(dt * delta);
    }
    if (xMajor) {
        Dispatch<true>(target, walk, dither);
    } else {
        Dispatch<false>(target, walk, dither);
    }
}

}  // namespace aseview::device
