// The per-frame turn: rotation values and order, the zero-angle skip, the step of each object
// row, a full turn back to the start, and what the animation must never touch.
#include "render/Animation.h"
#include "render/RenderData.h"
#include "tests/render/RenderSceneFixture.h"

#include <bit>
#include <cmath>

namespace {

struct Position {
    float x, y, z;
};

Position Rotated(Position p, float ax, float ay, float az) {
    RotateVector(&p.x, ax, ay, az);
    return p;
}

void ExpectNear(const Position& actual, const Position& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(RotateVectorTest, QuarterTurnsAboutEachAxisAndXBeforeY) {
    struct Case {
        Position from;
        float ax, ay, az;
        Position to;
    };
    const Case cases[] = {
        {{0, 1, 0}, 90, 0, 0, {0, 0, 1}},
        {{1, 0, 0}, 0, 90, 0, {0, 0, -1}},
        {{1, 0, 0}, 0, 0, 90, {0, 1, 0}},
        // Y before X would give (0, 0, 1).
        {{0, 1, 0}, 90, 90, 0, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << ", " << c.ay << ", " << c.az);
        ExpectNear(Rotated(c.from, c.ax, c.ay, c.az), c.to, 1e-6f);
    }
}

TEST(RotateVectorTest, TheFactorFallsShortOfAQuarterTurn) {
    // With 0.017453289 the 90 degrees stop about 3.1e-7 short of y = 0; the float nearest
    // to pi / 180 would overshoot to a negative y.
    const Position turned = Rotated({0, 1, 0}, 90, 0, 0);
    EXPECT_GT(turned.y, 2.5e-7f);
    EXPECT_LT(turned.y, 3.7e-7f);
}

// A skipped step must not compute at all: x cos 0 - y sin 0 would turn -0.0 into +0.0 and an
// infinite coordinate next to another into NaN.
TEST(RotateVectorTest, ZeroAnglesLeaveEveryBitAlone) {
    const float zero = 0.0f;
    const float negativeZero = -0.0f;
    const Position starts[] = {{1.1f, -2.2f, 3.3e-30f},
                               {-0.0f, -0.0f, -0.0f},
                               {INFINITY, -INFINITY, -0.0f},
                               {-0.0f, INFINITY, 5.0f}};
    const float angles[][3] = {{zero, zero, zero},
                               {negativeZero, negativeZero, negativeZero},
                               {negativeZero, zero, negativeZero}};
    for (const Position& start : starts) {
        for (const auto& a : angles) {
            const Position turned = Rotated(start, a[0], a[1], a[2]);
            EXPECT_EQ(std::bit_cast<uint32_t>(turned.x), std::bit_cast<uint32_t>(start.x));
            EXPECT_EQ(std::bit_cast<uint32_t>(turned.y), std::bit_cast<uint32_t>(start.y));
            EXPECT_EQ(std::bit_cast<uint32_t>(turned.z), std::bit_cast<uint32_t>(start.z));
        }
    }
    const Position start{1.1f, -2.2f, 3.3e-30f};
    // With Y and Z skipped, x keeps its bits while the X step turns y and z.
    EXPECT_EQ(Rotated(start, 30, negativeZero, 0).x, start.x);
}

using AnimateObjectsTest = RenderSceneTest;

// Five objects with vertex 0 at `start` and vertex 1 at (0, 1, 0).
void BuildFiveObjects(const Position& start) {
    for (int i = 0; i < 5; ++i) {
        const size_t object = RenderSceneTest::AddObject(2, {{0, 1, 1, 0, 0, 0}});
        (*TheScene.objects[object].vertices)[0] = {start.x, start.y, start.z};
        (*TheScene.objects[object].vertices)[1] = {0, 1, 0};
    }
    BuildRenderObjects();
    BuildRenderData();
}

Position VertexPosition(int object, int entry) {
    const RenderVertex& v = RenderObjects[object].vertices[entry];
    return {v.x, v.y, v.z};
}

TEST_F(AnimateObjectsTest, OneFrameTurnsEachObjectByItsRow) {
    BuildFiveObjects({1, 0, 0});
    AnimateObjects();

    ExpectNear(VertexPosition(0, 1), {0, 0.99985f, 0.017452f}, 5e-6f);
    ExpectNear(VertexPosition(1, 0), {0.99985f, 0, -0.017452f}, 5e-6f);
    ExpectNear(VertexPosition(2, 0), {0.99985f, -0.017452f, 0}, 5e-6f);
    ExpectNear(VertexPosition(3, 0), {0.99970f, 0.017450f, 0.017452f}, 5e-6f);
    ExpectNear(VertexPosition(4, 0), {0.99970f, 0.017450f, 0.017452f}, 5e-6f);
}

TEST_F(AnimateObjectsTest, A360FrameTurnComesBackToTheStart) {
    BuildFiveObjects({1, 0, 0});
    for (int frame = 0; frame < 360; ++frame)
        AnimateObjects();
    ExpectNear(VertexPosition(0, 1), {0, 1, 0}, 1e-5f);
}

TEST_F(AnimateObjectsTest, OnlyPositionsOfTheDrawnEntriesMove) {
    AddObject(2, {{0, 1, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}});  // room for 6 entries, 2 in use
    SetCornerNormal(0, 5, 0.6f, 0.8f, 0);
    BuildRenderObjects();
    BuildRenderData();
    for (int entry = 2; entry < 6; ++entry) {
        RenderObjects[0].vertices[entry] = {7, 8, 9, 1, 2, 3, 4, 5};
    }
    for (int frame = 0; frame < 10; ++frame)
        AnimateObjects();

    const RenderVertex& turned = RenderObjects[0].vertices[1];
    EXPECT_NE(turned.y, 1.5f);
    EXPECT_EQ(turned.nx, 0.6f);
    EXPECT_EQ(turned.ny, 0.8f);
    EXPECT_EQ(turned.tu, 0.0f);
    for (int entry = 2; entry < 6; ++entry) {
        const RenderVertex& untouched = RenderObjects[0].vertices[entry];
        EXPECT_EQ(untouched.x, 7.0f);
        EXPECT_EQ(untouched.z, 9.0f);
        EXPECT_EQ(untouched.tv, 5.0f);
    }
}

}  // namespace
