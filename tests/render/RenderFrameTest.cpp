// Frame drawing against recording fakes: the order of a frame's calls with their arguments,
// per object material-then-draw, and a full frame for a scene without objects.
#include "render/RenderFrame.h"
#include "platform/win32/SurfaceDC.h"
#include "platform/win32/TimeSource.h"
#include "render/DrawFrameRate.h"
#include "render/GraphicsDevice.h"
#include "render/RenderData.h"
#include "tests/render/FakeDirectX.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using frame_fakes::MockDevice;
using frame_fakes::MockMaterial;
using frame_fakes::MockSurface;
using frame_fakes::MockViewport;
using frame_fakes::PointsToBytesOf;
using testing::_;
using testing::DoAll;
using testing::InSequence;
using testing::Return;
using testing::SetArgPointee;
using testing::StrictMock;

class RenderFrameTest : public testing::Test {
  protected:
    void SetUp() override {
        GraphicsDevice = {};
        GraphicsDevice.primarySurface = &primarySurface;
        GraphicsDevice.backBuffer = &backBuffer;
        GraphicsDevice.renderTarget = &renderTarget;
        GraphicsDevice.device = &device;
        GraphicsDevice.viewport = &viewport;
        GraphicsDevice.sharedMaterial = &material;
        ResetFrameRateOverlay();
        aseview::win32::SetTimeSourceForTesting([] { return uint32_t{5000}; });
        dc = aseview::gdi::CreateSurfaceDC(pixels.data(), 128, 32, 128);
    }
    void TearDown() override {
        aseview::gdi::DeleteSurfaceDC(dc);
        aseview::win32::SetTimeSourceForTesting(nullptr);
        RenderObjects = nullptr;  // the records below belong to the test
        RenderObjectCount = 0;
        GraphicsDevice = {};
    }

    // Expects the calls of one frame before the object draws.
    void ExpectFrameStart(HRESULT result = D3D_OK) {
        EXPECT_CALL(viewport,
                    Clear2(1u, PointsToBytesOf(D3DRECT{0, 0, 640, 480}), 3u, 0x00FFFFFFu, 1.0f, 0u))
            .WillOnce(Return(result));
        EXPECT_CALL(device, BeginScene()).WillOnce(Return(result));
    }
    // Expects the calls of one frame after the object draws.
    void ExpectFrameEnd(HRESULT result = D3D_OK) {
        EXPECT_CALL(device, EndScene()).WillOnce(Return(result));
        EXPECT_CALL(backBuffer, BltFast(0u, 0u, &renderTarget, nullptr, 0x10u))
            .WillOnce(Return(result));
        EXPECT_CALL(backBuffer, GetDC(_)).WillOnce(DoAll(SetArgPointee<0>(dc), Return(DD_OK)));
        EXPECT_CALL(backBuffer, ReleaseDC(dc)).WillOnce(Return(result));
        EXPECT_CALL(primarySurface, Flip(nullptr, 1u)).WillOnce(Return(result));
    }

    StrictMock<MockSurface> primarySurface;
    StrictMock<MockSurface> backBuffer;
    StrictMock<MockSurface> renderTarget;  // only ever the copy's source
    StrictMock<MockDevice> device;
    StrictMock<MockViewport> viewport;
    StrictMock<MockMaterial> material;
    std::array<uint16_t, 128 * 32> pixels{};
    HDC dc = nullptr;
};

TEST_F(RenderFrameTest, DrawsEachObjectRightAfterLoadingItsMaterial) {
    // Object 0 has one face; object 1 has none and still gets its material and a draw of 0.
    std::vector<RenderVertex> vertices(3, RenderVertex{});
    vertices[1].y = 1.0f;
    std::array<RenderObject, 2> objects{};
    objects[0] = {vertices.data(), {}, 3, 3};
    objects[0].material.diffuse = {0.2f, 0.4f, 0.6f, 0.0f};
    objects[1] = {nullptr, {}, 0, 0};
    objects[1].material.diffuse = {0.9f, 0.1f, 0.1f, 0.0f};
    RenderObjects = objects.data();
    RenderObjectCount = 2;

    float zOfTurnedVertex = 0.0f;
    {
        InSequence order;
        for (int frame = 0; frame < 2; ++frame) {
            ExpectFrameStart();
            EXPECT_CALL(material, SetMaterial(&objects[0].material));
            EXPECT_CALL(device, DrawIndexedPrimitive(D3DPT_LINELIST, 0x112u, vertices.data(), 3u,
                                                     IndexStore[0], 3u, 0u))
                .WillOnce([&](auto...) {
                    zOfTurnedVertex = vertices[1].z;
                    return D3D_OK;
                });
            EXPECT_CALL(material, SetMaterial(&objects[1].material));
            EXPECT_CALL(device, DrawIndexedPrimitive(D3DPT_LINELIST, 0x112u, nullptr, 0u,
                                                     IndexStore[1], 0u, 0u));
            ExpectFrameEnd();
        }
    }

    EXPECT_EQ(RenderFrame(), 1);
    // The objects turned before they were drawn: object 0 turns 1 degree about X per frame.
    EXPECT_NEAR(zOfTurnedVertex, 0.017452f, 1e-6f);
    EXPECT_EQ(RenderFrame(), 1);
    EXPECT_NEAR(zOfTurnedVertex, 0.034899f, 1e-6f);
}

TEST_F(RenderFrameTest, SceneWithoutObjectsStillGetsAWholeFrameWhateverTheCallsReport) {
    RenderObjects = nullptr;
    RenderObjectCount = 0;
    {
        InSequence order;
        ExpectFrameStart(DDERR_GENERIC);  // no result stops the frame
        ExpectFrameEnd(DDERR_GENERIC);
    }
    EXPECT_EQ(RenderFrame(), 1);
}

}  // namespace
