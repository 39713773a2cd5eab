// Pictures drawn by the software Direct3D device through the program's calls: where points
// land, which pixels a lit line covers, depth, near-plane clipping, clears and materials.
#include "platform/device/Rgb565.h"
#include "tests/platform/SoftwareDirectXSupport.h"

namespace aseview::testing {
namespace {

using Pixels = std::vector<std::pair<int, int>>;

Pixels Row(int y, int fromX, int toXExclusive) {
    Pixels pixels;
    for (int x = fromX; x < toXExclusive; ++x)
        pixels.emplace_back(x, y);
    return pixels;
}

TEST_F(SoftwareDirectXTest, WorldOriginLandsAtTheScreenCentreAtDepth119Over120) {
    UseProgramTransforms();
    // From the origin to x = 2.4, which lies 2.5 * 2.4 / 120 * 320 = 16 pixels to the right.
    ASSERT_EQ(DrawSegment({0, 0, 0}, {2.4f, 0, 0}), D3D_OK);
    EXPECT_EQ(DrawnPixels(), Row(240, 320, 336));
    EXPECT_EQ(Depth(320, 240), device::DepthToStored(119.0f / 120.0f));
    EXPECT_EQ(Depth(320, 241), 0xFFFF);
}

TEST_F(SoftwareDirectXTest, LitLineCoversTheExpectedPixelsInItsLitColourAndNoOthers) {
    D3DMATERIAL lit = EmissiveMaterial(0.2f, 0.2f, 0.2f);
    lit.diffuse = {0.4f, 0.2f, 0.0f, 0.0f};
    SetMaterialValues(lit);
    // x from -0.5 to 0.5 is pixels 160..480 (the last left out); y = 0.25 is row 180.
    ASSERT_EQ(DrawSegment({-0.5f, 0.25f, 0.5f}, {0.5f, 0.25f, 0.5f}), D3D_OK);
    EXPECT_EQ(DrawnPixels(), Row(180, 160, 480));
    // Normal straight up toward the light: emissive + diffuse = (0.6, 0.4, 0.2).
    EXPECT_EQ(Pixel(200, 180), device::PackRgb565(153, 102, 51));

    // A steep line: one pixel per row, the bottom end left out.
    ClearToWhite();
    ASSERT_EQ(DrawSegment({0, 0.5f, 0.5f}, {0.025f, -0.5f, 0.5f}), D3D_OK);
    const Pixels drawn = DrawnPixels();
    ASSERT_EQ(drawn.size(), 240u);
    EXPECT_EQ(drawn.front(), std::make_pair(320, 120));
    EXPECT_EQ(drawn.back(), std::make_pair(328, 359));
}

TEST_F(SoftwareDirectXTest, DepthTestHidesAFartherLineBehindANearerOne) {
    const D3DMATERIAL red = EmissiveMaterial(1, 0, 0);
    const D3DMATERIAL blue = EmissiveMaterial(0, 0, 1);
    SetMaterialValues(red);
    ASSERT_EQ(DrawSegment({-0.5f, 0, 0.25f}, {0.5f, 0, 0.25f}), D3D_OK);
    SetMaterialValues(blue);
    ASSERT_EQ(DrawSegment({-0.5f, 0, 0.75f}, {0.5f, 0, 0.75f}), D3D_OK);  // farther, drawn later
    EXPECT_EQ(Pixel(300, 240), 0xF800);
    // A crossing line is hidden where it is behind, and shows where it is in front.
    ASSERT_EQ(DrawSegment({0, 0.5f, 0.75f}, {0, -0.5f, 0.75f}), D3D_OK);
    EXPECT_EQ(Pixel(320, 240), 0xF800);
    EXPECT_EQ(Pixel(320, 200), 0x001F);
    ASSERT_EQ(DrawSegment({0.1f, 0.5f, 0.1f}, {0.1f, -0.5f, 0.1f}), D3D_OK);
    EXPECT_EQ(Pixel(352, 240), 0x001F);
}

TEST_F(SoftwareDirectXTest, LineCrossingTheNearPlaneIsCutNotDropped) {
    UseIdentityTransforms();
    D3DMATRIX projection{};
    projection._11 = projection._22 = 2.5f;
    projection._33 = projection._34 = 1.0f;
    projection._43 = -1.0f;
    ASSERT_EQ(device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection), D3D_OK);
    // From view depth 0 (behind the near plane at 1) to depth 2, at x = 0.1: the visible part
    // runs from x/w = 0.25 (pixel 400, on the near plane) to 0.125 (pixel 360, left out).
    ASSERT_EQ(DrawSegment({0.1f, 0, 0}, {0.1f, 0, 2}), D3D_OK);
    EXPECT_EQ(DrawnPixels(), Row(240, 361, 401));
    EXPECT_EQ(Depth(400, 240), 0);
    // Wholly behind the near plane: nothing.
    ClearToWhite();
    ASSERT_EQ(DrawSegment({0.1f, 0, -5}, {0.2f, 0.1f, 0.5f}), D3D_OK);
    EXPECT_TRUE(DrawnPixels().empty());
}

TEST_F(SoftwareDirectXTest, LinesOnTheViewportEdgesStayInsideTheTarget) {
    // The clip window's edges map to pixel 0 and to pixel 640 / 480, one past the last: lines
    // there are drawn where the pixels exist and nowhere else.
    struct Case {
        const char* name;
        D3DVECTOR from, to;
        std::size_t drawn;
    };
    const Case cases[] = {
        {"top edge", {-1, 1, 0.5f}, {1, 1, 0.5f}, 640},
        {"bottom edge", {-1, -1, 0.5f}, {1, -1, 0.5f}, 0},
        {"left edge", {-1, 1, 0.5f}, {-1, -1, 0.5f}, 480},
        {"right edge", {1, -1, 0.5f}, {1, 1, 0.5f}, 0},
        {"diagonal", {-1, 1, 0.5f}, {1, -1, 0.5f}, 640},
        {"diagonal upward", {1, -1, 0.5f}, {-1, 1, 0.5f}, 639},  // starts at 640: gone
        {"far beyond", {-50, 0.3f, 0.5f}, {70, -0.2f, 0.5f}, 640},
    };
    for (const Case& c : cases) {
        ClearToWhite();
        ASSERT_EQ(DrawSegment(c.from, c.to), D3D_OK);
        EXPECT_EQ(DrawnPixels().size(), c.drawn) << c.name;
    }
}

TEST_F(SoftwareDirectXTest, ClearFillsTheViewportAndDepthAndCutsRectanglesToIt) {
    D3DRECT all{0, 0, 640, 480};
    ASSERT_EQ(viewport->Clear2(1, &all, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00FF0000u, 0.5f, 0),
              D3D_OK);
    EXPECT_EQ(Pixel(0, 0), 0xF800);
    EXPECT_EQ(Pixel(639, 479), 0xF800);
    EXPECT_EQ(Depth(10, 10), device::DepthToStored(0.5f));
    ClearToWhite();
    EXPECT_TRUE(DrawnPixels().empty());
    EXPECT_EQ(Depth(639, 479), 0xFFFF);
    // Out-of-range rectangles are cut to the viewport; a colour-only clear leaves depth alone.
    D3DRECT wide{-100, 470, 10000, 10000};
    ASSERT_EQ(viewport->Clear2(1, &wide, D3DCLEAR_TARGET, 0, 0.0f, 0), D3D_OK);
    EXPECT_EQ(DrawnPixels().size(), 640u * 10u);
    EXPECT_EQ(Depth(0, 475), 0xFFFF);
    EXPECT_EQ(viewport->Clear2(1, nullptr, D3DCLEAR_TARGET, 0, 0.0f, 0), DDERR_INVALIDPARAMS);
}

TEST_F(SoftwareDirectXTest, MaterialValuesLoadedBetweenDrawsColourTheFollowingDraws) {
    const float colours[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const uint16_t expected[] = {0xF800, 0x07E0, 0x001F};
    for (int i = 0; i < 3; ++i) {
        SetMaterialValues(EmissiveMaterial(colours[i][0], colours[i][1], colours[i][2]));
        ClearToWhite();
        ASSERT_EQ(DrawSegment({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}), D3D_OK);
        EXPECT_EQ(Pixel(320, 240), expected[i]) << i;
    }
    // With no material selected lighting is off, and lines are white.
    ASSERT_EQ(device->SetLightState(D3DLIGHTSTATE_MATERIAL, 0), D3D_OK);
    ClearToWhite();
    ASSERT_EQ(DrawSegment({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}), D3D_OK);
    EXPECT_EQ(Depth(320, 240), device::DepthToStored(0.5f));
    EXPECT_EQ(Pixel(320, 240), 0xFFFF);
}

TEST_F(SoftwareDirectXTest, LineListTakesIndicesInPairsAndSkipsIndicesBeyondTheVertices) {
    // Vertices 0 (160, 120), 1 (480, 120), 2 (160, 240), 3 (480, 360) in pixels. Three faces'
    // worth of indices (0 1 2 | 2 3 0 | 1 5 3) make the segments 0-1, 2-2 (a point: nothing),
    // 3-0 and 1-5 (no vertex 5: skipped); the last index, 3, has no partner.
    D3DVERTEX vertices[4] = {{-0.5f, 0.5f, 0.5f, 0, 1, 0, 0, 0},
                             {0.5f, 0.5f, 0.5f, 0, 1, 0, 0, 0},
                             {-0.5f, 0.0f, 0.5f, 0, 1, 0, 0, 0},
                             {0.5f, -0.5f, 0.5f, 0, 1, 0, 0, 0}};
    WORD indices[] = {0, 1, 2, 2, 3, 0, 1, 5, 3};
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(
        device->DrawIndexedPrimitive(D3DPT_LINELIST, D3DFVF_VERTEX, vertices, 4, indices, 9, 0),
        D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const Pixels drawn = DrawnPixels();
    EXPECT_EQ(drawn.front(), std::make_pair(160, 120));
    EXPECT_EQ(Pixel(479, 120), 0);         // 0-1, its end at 480 left out
    EXPECT_EQ(Pixel(320, 240), 0);         // 3-0 half-way
    EXPECT_EQ(Pixel(320, 300), 0xFFFF);    // 2-3 would pass here: it is no segment
    EXPECT_EQ(drawn.size(), 320u + 320u);  // 0-1 and 3-0, one pixel per column each
}

TEST_F(SoftwareDirectXTest, DrawingNeedsASceneALineListAndTheVertexFormat) {
    D3DVERTEX vertices[2] = {};
    WORD indices[2] = {0, 1};
    EXPECT_EQ(
        device->DrawIndexedPrimitive(D3DPT_LINELIST, D3DFVF_VERTEX, vertices, 2, indices, 2, 0),
        D3DERR_SCENE_NOT_IN_SCENE);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->BeginScene(), D3DERR_SCENE_IN_SCENE);
    EXPECT_EQ(
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_VERTEX, vertices, 2, indices, 2, 0),
        DDERR_UNSUPPORTED);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_LINELIST, D3DFVF_XYZ, vertices, 2, indices, 2, 0),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(
        device->DrawIndexedPrimitive(D3DPT_LINELIST, D3DFVF_VERTEX, nullptr, 2, indices, 2, 0),
        DDERR_INVALIDPARAMS);
    EXPECT_EQ(
        device->DrawIndexedPrimitive(D3DPT_LINELIST, D3DFVF_VERTEX, vertices, 2, nullptr, 2, 0),
        DDERR_INVALIDPARAMS);
    EXPECT_EQ(
        device->DrawIndexedPrimitive(D3DPT_LINELIST, D3DFVF_VERTEX, nullptr, 0, nullptr, 0, 0),
        D3D_OK);  // an object without faces draws nothing and succeeds
    ASSERT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(device->EndScene(), D3DERR_SCENE_NOT_IN_SCENE);
    EXPECT_TRUE(DrawnPixels().empty());
}

}  // namespace
}  // namespace aseview::testing
