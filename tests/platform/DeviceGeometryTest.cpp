// Transform, lighting, clipping and viewport mapping of the device core, checked against
// values worked out by hand for the program's camera and light.
#include "platform/device/Lighting.h"
#include "platform/device/LineClipping.h"
#include "platform/device/LineRasterizer.h"
#include "platform/device/Matrix.h"
#include "platform/device/RasterPoints.h"
#include "platform/device/Transform.h"
#include "platform/device/ViewportMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace aseview::device {
namespace {

// Row 3 holds the translation here, so a world point (x, y, z) lands at view depth z + 120; the
// world origin sits 120 units in front of the eye.
Matrix4 ProgramView() {
    Matrix4 view = IdentityMatrix();
    view.m[3][2] = 120.0f;
    return view;
}

// Clip x and y are view x and y times 2.5, clip w is the view depth d, and clip z is d - 1, so
// depth z/w = (d - 1)/d: 0 at d = 1, rising towards 1 far away.
Matrix4 ProgramProjection() {
    Matrix4 projection{};
    projection.m[0][0] = 2.5f;
    projection.m[1][1] = 2.5f;
    projection.m[2][2] = 1.0f;
    projection.m[2][3] = 1.0f;
    projection.m[3][2] = -1.0f;
    return projection;
}

// Through MappingOf, this viewport takes clip x/w from -1..1 to pixels 0..640 and keeps z/w as the
// depth, as the first test's expectations show.
constexpr Viewport FullScreen{0, 0, 640, 480, -1.0f, 1.0f, 2.0f, 2.0f, 0.0f, 1.0f};

// The normal defaults to +Y, straight at LightAbove, so vertices built without one face the light
// fully.
ModelVertex Vertex(float x, float y, float z, float nx = 0, float ny = 1, float nz = 0) {
    return {x, y, z, nx, ny, nz, 0, 0};
}

TEST(Transform, PutsTheWorldOriginAtTheScreenCentreAtDepth119Over120) {
    // World (identity), then view, then projection: the order the program builds its combined
    // matrix in.
    const Matrix4 combined =
        Multiply(Multiply(IdentityMatrix(), ProgramView()), ProgramProjection());
    const ModelVertex vertices[] = {Vertex(0, 0, 0), Vertex(48, 0, 0), Vertex(0, 0, -119)};
    ClipPosition clip[3];
    TransformPositions(combined, vertices, 3, clip);
    // The origin's view depth 120 gives clip z = 120 - 1 and w = 120, so depth 119/120.
    EXPECT_FLOAT_EQ(clip[0].z, 119.0f);
    EXPECT_FLOAT_EQ(clip[0].w, 120.0f);

    const ViewportMapping mapping = MappingOf(FullScreen);
    const ScreenPoint origin = MapToScreen(mapping, {clip[0], {}});
    EXPECT_FLOAT_EQ(origin.x, 320.0f);
    EXPECT_FLOAT_EQ(origin.y, 240.0f);
    EXPECT_NEAR(origin.depth, 119.0f / 120.0f, 1e-6);
    // x = 48 at distance 120 lies at 2.5 * 48 / 120 = 1: the right edge.
    EXPECT_FLOAT_EQ(MapToScreen(mapping, {clip[1], {}}).x, 640.0f);
    // A point on the near plane (view depth 1) has depth 0.
    EXPECT_NEAR(MapToScreen(mapping, {clip[2], {}}).depth, 0.0f, 1e-6);
}

TEST(Matrix, InverseUndoesAnAffineMatrixAndSingularGivesIdentity) {
    Matrix4 matrix = ProgramView();
    // A shear term and a further x shift make the inverse undo more than the view's translation,
    // while the last column stays affine.
    matrix.m[0][1] = 0.5f;
    matrix.m[3][0] = -3.0f;
    const Matrix4 product = Multiply(matrix, Inverse(matrix));
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-5);
    }
    // An all-zero matrix has no inverse; the identity comes back instead, so its m[3][2] is 0
    // where the view's was 120.
    const Matrix4 singular{};
    const Matrix4 inverse = Inverse(singular);
    EXPECT_EQ(inverse.m[0][0], 1.0f);
    EXPECT_EQ(inverse.m[3][2], 0.0f);
}

// The fourth colour, 0.3 grey, is what every lit colour in these tests starts from, with nothing
// else added when a vertex faces away; the power is 10.
MaterialColours ObjectMaterial(Colour diffuse, Colour specular) {
    return {diffuse, {0, 0, 0}, specular, {0.3f, 0.3f, 0.3f}, 10.0f};
}

// A white parallel-point light 10 units up: its direction, from the light to the mesh origin, is
// straight down for every vertex.
const LightSource LightAbove{LightKind::ParallelPoint, {1, 1, 1}, {0, 10, 0}, {0, 0, 0}};

// Lights one vertex with this single light, a black second argument, an identity world matrix and
// the program's view, so the eye is at world (0, 0, -120).
Colour Light(const MaterialColours& material, const ModelVertex& vertex, bool specular = true) {
    const LightingSetup setup = PrepareLighting(material, {0, 0, 0}, &LightAbove, 1,
                                                IdentityMatrix(), ProgramView(), specular);
    Colour colour{};
    LightingScratch scratch(1);
    LightVertices(setup, &vertex, 1, &colour, scratch);
    return colour;
}

TEST(Lighting, AddsEmissiveAndDiffuseByTheAngleToTheLight) {
    const MaterialColours material = ObjectMaterial({0.2f, 0.4f, 0.6f}, {0, 0, 0});
    struct Case {
        const char* name;
        ModelVertex vertex;
        Colour expected;
    };
    const Case cases[] = {
        {"facing the light", Vertex(5, 0, 0, 0, 1, 0), {0.5f, 0.7f, 0.9f}},
        {"unnormalised normal", Vertex(5, 0, 0, 0, 4, 0), {0.5f, 0.7f, 0.9f}},
        {"at 60 degrees", Vertex(5, 0, 0, std::sqrt(3.0f), 1, 0), {0.4f, 0.5f, 0.6f}},
        {"facing away", Vertex(5, 0, 0, 0, -1, 0), {0.3f, 0.3f, 0.3f}},
        {"zero normal", Vertex(5, 0, 0, 0, 0, 0), {0.3f, 0.3f, 0.3f}},
        // The direction is the same for every vertex: from the light to the mesh origin.
        {"far from the origin", Vertex(0, 50, 0, 0, 1, 0), {0.5f, 0.7f, 0.9f}},
    };
    for (const Case& c : cases) {
        // Example, at 60 degrees: the normal (sqrt 3, 1, 0) normalises to cos = 1/2 with the
        // light, so red is 0.3 + 0.5 * 0.2 = 0.4; a zero normal leaves only the 0.3.
        const Colour colour = Light(material, c.vertex);
        EXPECT_NEAR(colour.r, c.expected.r, 1e-5) << c.name;
        EXPECT_NEAR(colour.g, c.expected.g, 1e-5) << c.name;
        EXPECT_NEAR(colour.b, c.expected.b, 1e-5) << c.name;
    }
}

TEST(Lighting, AddsAHighlightFromTheHalfwayVectorOnlyWithPositivePower) {
    // Black diffuse isolates the highlight: red gets the full highlight, green half of it, blue
    // none.
    MaterialColours material = ObjectMaterial({0, 0, 0}, {1.0f, 0.5f, 0.0f});
    // Vertex at the origin, eye at (0, 0, -120), light straight up: N.H = cos 45, to the 10th.
    const float highlight = std::pow(std::sqrt(0.5f), 10.0f);
    Colour colour = Light(material, Vertex(0, 0, 0));
    EXPECT_NEAR(colour.r, 0.3f + highlight, 1e-5);
    EXPECT_NEAR(colour.g, 0.3f + 0.5f * highlight, 1e-5);
    EXPECT_NEAR(colour.b, 0.3f, 1e-5);

    // With highlights off, or a power of zero or below, only the 0.3 grey remains.
    EXPECT_NEAR(Light(material, Vertex(0, 0, 0), false).r, 0.3f, 1e-6);  // highlights off
    material.power = 0.0f;
    EXPECT_NEAR(Light(material, Vertex(0, 0, 0)).r, 0.3f, 1e-6);
    material.power = -2.0f;
    EXPECT_NEAR(Light(material, Vertex(0, 0, 0)).r, 0.3f, 1e-6);
    // A whole-number power and 2.5 take different ways to the same standard power.
    material.power = 2.5f;  // not a whole number: the general power
    EXPECT_NEAR(Light(material, Vertex(0, 0, 0)).r, 0.3f + std::pow(std::sqrt(0.5f), 2.5f), 1e-5);
}

TEST(Lighting, ClampsTheLitColourAndTheHighlightEachToOne) {
    MaterialColours material = ObjectMaterial({1, 1, 1}, {3, 3, 3});
    material.emissive = {0.5f, 0.5f, 0.5f};
    material.power = 1.0f;
    // Normal half-way between the light and the eye: N.H = 1, so the highlight is 3, clamped.
    const Colour colour = Light(material, Vertex(0, 0, 0, 0, 1, -1));
    EXPECT_NEAR(colour.r, 2.0f, 1e-5);
}

// One light takes its own pass and more lights the general loops: a black second light adds
// exact zeros, so both must give the same colours, bit for bit, whatever the vertex.
TEST(Lighting, OneLightGivesWhatTheGeneralLoopsGive) {
    const MaterialColours material = ObjectMaterial({0.9f, 0.4f, 0.7f}, {0.8f, 1.5f, 0.2f});
    // The second light is black, so every term it adds is exactly zero.
    const LightSource lights[] = {LightAbove,
                                  {LightKind::ParallelPoint, {0, 0, 0}, {4, -3, 2}, {0, 0, 0}}};
    // A fixed seed keeps the 1000 random vertices the same on every run.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-20.0f, 20.0f), normal(-1.0f, 1.0f);
    std::vector<ModelVertex> vertices;
    for (int i = 0; i < 1000; ++i) {
        vertices.push_back(Vertex(coordinate(random), coordinate(random), coordinate(random),
                                  normal(random), normal(random), normal(random)));
    }
    // A vertex with a zero normal, so that path is compared too.
    vertices.push_back(Vertex(1, 2, 3, 0, 0, 0));  // no normal
    for (const bool specular : {true, false}) {
        std::vector<Colour> one(vertices.size()), two(vertices.size());
        // One scratch, sized for all vertices, serves both runs in turn.
        LightingScratch scratch(vertices.size());
        for (const int count : {1, 2}) {
            const LightingSetup setup = PrepareLighting(material, {0.1f, 0.2f, 0.3f}, lights, count,
                                                        IdentityMatrix(), ProgramView(), specular);
            LightVertices(setup, vertices.data(), vertices.size(), (count == 1 ? one : two).data(),
                          scratch);
        }
        // memcmp demands equal bits, stricter than a tolerance and also equal where a result is
        // not a number.
        EXPECT_EQ(std::memcmp(one.data(), two.data(), one.size() * sizeof(Colour)), 0)
            << (specular ? "with highlights" : "without highlights");
    }
}

// The array stage against the one-vertex functions it stands for, over positions all over
// the view and colours below 0, above the clamp and not a number; hidden vertices untouched.
TEST(ViewportMapping, VisibleVerticesMapAsOneByOne) {
    const ViewportMapping mapping = MappingOf(FullScreen);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f), w(0.01f, 50.0f),
        colour(-0.5f, 2.5f);
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    std::vector<ClipPosition> positions;
    std::vector<Colour> colours;
    std::vector<uint32_t> outside;
    for (int i = 0; i < 500; ++i) {
        const float scale = w(random);
        // Each x and y lies in -w..w and z in 0..w, so every position maps into the window with
        // depth 0..1.
        positions.push_back({coordinate(random) * scale, coordinate(random) * scale,
                             (coordinate(random) + 1.0f) * 0.5f * scale, scale});
        colours.push_back(
            {colour(random), i % 7 == 0 ? notANumber : colour(random), colour(random)});
        // Every fifth vertex is marked outside; its screen entry starts with pixelX 12345, so any
        // write to it shows.
        outside.push_back(i % 5 == 0 ? 1u : 0u);
    }
    RasterPoint untouched{};
    untouched.pixelX = 12345;
    std::vector<RasterPoint> screen(positions.size(), untouched);
    std::vector<int32_t> rows(positions.size());
    MapVisibleVertices(mapping, positions.data(), colours.data(), outside.data(), positions.size(),
                       screen.data(), rows.data());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // The expected point is the one-vertex path: MapToScreen, then ToRasterPoint.
        const RasterPoint expected =
            outside[i] != 0 ? untouched
                            : ToRasterPoint(MapToScreen(mapping, {positions[i], colours[i]}));
        EXPECT_EQ(std::memcmp(&screen[i], &expected, sizeof(RasterPoint)), 0) << "vertex " << i;
        if (outside[i] == 0) {
            // Only visible vertices have a row to compare: rows of hidden ones are not checked.
            EXPECT_EQ(rows[i], expected.pixelY) << "vertex " << i;
        }
    }
}

ClipEnd End(float x, float y, float z, float w, float red = 0) {
    // Only the red channel is set, so a cut's interpolated colour can be read from red alone.
    return {{x, y, z, w}, {red, 0, 0}};
}

const ClipVolume Volume = VolumeOf(FullScreen);

TEST(LineClipping, CutsASegmentThatCrossesTheNearPlaneAndCarriesItsColour) {
    // With w = 1 the near plane is z = 0; the segment crosses it half-way, so the new end has z 0,
    // x still 0.5 and red 0.5.
    ClipEnd a = End(0.5f, 0, -1, 1, 0.0f);  // behind the near plane
    ClipEnd b = End(0.5f, 0, 1, 1, 1.0f);
    ASSERT_TRUE(ClipLine(Volume, a, b));
    EXPECT_FLOAT_EQ(a.position.z, 0.0f);
    EXPECT_FLOAT_EQ(a.position.x, 0.5f);
    EXPECT_FLOAT_EQ(a.colour.r, 0.5f);
    EXPECT_FLOAT_EQ(b.position.z, 1.0f);  // the visible end is kept as it was
    EXPECT_FLOAT_EQ(b.colour.r, 1.0f);
}

TEST(LineClipping, CutsToTheSidesKeepsInsideSegmentsAndDropsOnlyInvisibleOnes) {
    // Both ends lie outside opposite sides; the cut lands on x = -w and x = w, here -1 and 1.
    ClipEnd a = End(-3, 0, 0.5f, 1);
    ClipEnd b = End(3, 0, 0.5f, 1);
    ASSERT_TRUE(ClipLine(Volume, a, b));
    EXPECT_FLOAT_EQ(a.position.x, -1.0f);
    EXPECT_FLOAT_EQ(b.position.x, 1.0f);

    // A segment wholly inside comes back with its ends as they were.
    ClipEnd inside = End(0.2f, -0.3f, 0.4f, 1);
    ClipEnd inside2 = End(-0.2f, 0.3f, 0.6f, 1);
    ASSERT_TRUE(ClipLine(Volume, inside, inside2));
    EXPECT_FLOAT_EQ(inside.position.x, 0.2f);
    EXPECT_FLOAT_EQ(inside2.position.y, 0.3f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        ClipEnd a, b;
    };
    // The corner case has each end outside a different side, so neither end alone rules it out; at
    // x = 1 the line is at y = 1.5, still outside. Both ends with w = 0 sit at the eye point.
    const Case invisible[] = {
        {"both behind the near plane", End(0, 0, -2, 1), End(0, 0, -1, 1)},
        {"both right of the window", End(2, 0, 0.5f, 1), End(3, 1, 0.5f, 1)},
        {"passes a corner outside", End(0.5f, 2, 0.5f, 1), End(2, 0.5f, 0.5f, 1)},
        {"not a number", End(nan, 0, 0.5f, 1), End(0, 0, 0.5f, 1)},
        {"infinite", End(0, 0, 0.5f, 1), End(0, inf, 0.5f, 1)},
        {"through the eye point", End(0, 0, 0, 0), End(0, 0, 0, 0)},
    };
    // Each case is taken by copy, since ClipLine rewrites the ends it is given.
    for (Case c : invisible) {
        EXPECT_FALSE(ClipLine(Volume, c.a, c.b)) << c.name;
    }
}

}  // namespace
}  // namespace aseview::device
