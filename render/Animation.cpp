// Rotation of vertex positions: single-precision radians, double-precision sine and cosine,
// every new coordinate rounded to float. The steps per frame depend on the object's position.
#include "render/Animation.h"

#include "render/RenderData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

// 3.141592 / 180 in single precision: two units in the last place below the float nearest to
// pi / 180, which is why a full turn of 360 steps does not land exactly on the start.
constexpr float DegreesToRadians = 0.017453289f;
// (The compilers' builtin: the browser build's standard library has no std::bit_cast.)
static_assert(__builtin_bit_cast(uint32_t, DegreesToRadians) == 0x3C8EFA33u);

struct RotationStep {
    float aboutX, aboutY, aboutZ;  // degrees per frame
};

// Row i is object i; objects 3 and later share the last row.
constexpr RotationStep RotationSteps[] = {
    {1.0f, 0.0f, 0.0f},
    {-1.0f, 1.0f, 0.0f},
    {1.0f, 0.0f, -1.0f},
    {1.0f, -1.0f, 1.0f},
};
constexpr int32_t LastStepRow = static_cast<int32_t>(std::size(RotationSteps)) - 1;

// Turns the pair (first, second) so that a positive angle carries +first towards +second.
void TurnPair(float& first, float& second, float radians) {
    const double cosine = std::cos(static_cast<double>(radians));
    const double sine = std::sin(static_cast<double>(radians));
    const double oldFirst = first;
    const double oldSecond = second;
    first = static_cast<float>(oldFirst * cosine - oldSecond * sine);
    second = static_cast<float>(oldSecond * cosine + oldFirst * sine);
}

}  // namespace

void RotateVector(float* position, float ax, float ay, float az) {
    const float radiansX = ax * DegreesToRadians;
    const float radiansY = ay * DegreesToRadians;
    const float radiansZ = az * DegreesToRadians;
    float& x = position[0];
    float& y = position[1];
    float& z = position[2];
    // The test is on the degrees, so -0.0 skips a step just as +0.0 does.
    if (ax != 0.0f) {
        TurnPair(y, z, radiansX);  // +y towards +z
    }
    if (ay != 0.0f) {
        TurnPair(z, x, radiansY);  // +z towards +x
    }
    if (az != 0.0f) {
        TurnPair(x, y, radiansZ);  // +x towards +y
    }
}

void AnimateObjects() {
    if (RenderObjects == nullptr) {
        return;
    }
    for (int32_t i = 0; i < RenderObjectCount; ++i) {
        const RotationStep& step = RotationSteps[std::min(i, LastStepRow)];
        RenderObject& object = RenderObjects[i];
        for (uint32_t n = 0; n < object.drawnVertexCount; ++n) {
            RotateVector(&object.vertices[n].x, step.aboutX, step.aboutY, step.aboutZ);
        }
    }
}
