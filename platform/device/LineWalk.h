// The walk of one line between the rasterizer's set-up and its pixel loops: where the first
// drawn pixel lies, how many follow, and what each step adds to position, colour and depth.
#pragma once

#include "platform/device/DeviceTypes.h"

#include <cstdint>

namespace aseview::device {

// Red, green, blue and depth of one pixel; unsigned, so steps wrap rather than overflow.
using Lanes = uint32_t __attribute__((vector_size(16)));

// Start values at the first drawn pixel and their increments per pixel. Both axes run in
// fixed point, the major one by whole pixels, so one loop serves all slopes and directions.
struct LineWalk {
    int count;             // pixels along the major axis
    int64_t x, y;          // pixel units, pre-biased by one half so that >> 16 rounds
    int64_t xStep, yStep;  // one of them is exactly +-1 pixel
    Lanes values;          // red, green, blue (16 fraction bits), depth (15 fraction bits)
    Lanes steps;
};

}  // namespace aseview::device
