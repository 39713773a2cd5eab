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
struct RasterTarget {
    uint16_t* pixels;
    uint16_t* depth;
    int pitch;
    int left, top, right, bottom;
};

// A line end in the rasterizer's own units: pixel coordinates, depth 0..65535 scaled by 2^15,
// and colour channels in channel steps (see Rgb565.h) scaled by 2^16, for fixed point.
struct RasterPoint {
    float x, y;
    float depth;
    float red, green, blue;
};

// The largest number of vertices a 16-bit index can address.
constexpr std::size_t MaxIndexedVertices = 65536;

}  // namespace aseview::device
