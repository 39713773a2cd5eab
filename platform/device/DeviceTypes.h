// Plain records that flow between the stages of the software device: model vertices in,
// clip-space positions, per-vertex colours and screen points through, 16-bit pixels out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace aseview::device {

// Untransformed, unlit vertex as the program stores it: position, normal, texture pair.
struct ModelVertex {
    float x, y, z;
    float nx, ny, nz;
    float tu, tv;
};
static_assert(sizeof(ModelVertex) == 32);

// Linear colour, each channel nominally 0..1 (sums of lit terms may reach 2 before clamping).
struct Colour {
    float r, g, b;
};

// Homogeneous position after world, view and projection.
struct ClipPosition {
    float x, y, z, w;
};

// A line end ready for rasterization: pixel coordinates (pixel centres at integers),
// depth 0 (near) .. 1 (far), and its colour.
struct ScreenPoint {
    float x, y;
    float depth;
    Colour colour;
};

// Pixels and depths the rasterizer writes; `depth` is null when depth testing is off, and
// otherwise laid out like `pixels`. The pitch is in elements. Drawing stays inside
// [left, right) x [top, bottom).
// A band limits the rows changed to [bandTop, bandBottom) without changing how lines are cut
// at the target's edges, so that threads drawing a band each leave exactly the pixels that
// one thread drawing the whole target would leave there.
struct RasterTarget {
    uint16_t* pixels;
    uint16_t* depth;
    int pitch;
    int left, top, right, bottom;
    int bandTop = INT32_MIN, bandBottom = INT32_MAX;
};

// The rows a target's drawing may change: its own within its band.
inline int DrawnTop(const RasterTarget& target) {
    return target.top > target.bandTop ? target.top : target.bandTop;
}
inline int DrawnBottom(const RasterTarget& target) {
    return target.bottom < target.bandBottom ? target.bottom : target.bandBottom;
}

// Four floats handled as one value (red, green, blue, depth of a line end).
using Float4 = float __attribute__((vector_size(16)));

// A line end in the rasterizer's own units: pixel coordinates and the pixel they round to;
// colour channels in channel steps (see Rgb565.h) scaled by 2^16 and depth 0..65535 scaled by
// 2^15, for fixed point.
struct RasterPoint {
    Float4 values;  // red, green, blue, depth
    float x, y;
    int pixelX, pixelY;
};

// The largest number of vertices a 16-bit index can address.
constexpr std::size_t MaxIndexedVertices = 65536;

}  // namespace aseview::device
