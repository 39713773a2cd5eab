// Display set-up against recording fakes: the exact call sequence with its data, the three
// tested failures, the two hardware-to-software fallbacks, the depth-format callback, and how
// set-up ends when a call that hands out an object fails.
#include "render/SetupDisplay.h"
#include "render/GraphicsDevice.h"
#include "tests/render/FakeDirectX.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using frame_fakes::DepthFormat;
using frame_fakes::FakeDirectX;
using frame_fakes::InstalledDirectDraw;
using frame_fakes::OfferFormats;
using frame_fakes::PointsToBytesOf;
using testing::_;
using testing::AnyNumber;
using testing::DoAll;
using testing::InSequence;
using testing::NiceMock;
using testing::Return;
using testing::SetArgPointee;
using testing::StrictMock;
using testing::Truly;

// A made-up handle value. The fakes only compare it, so SetCooperativeLevel and SetHWnd must
// receive exactly this value.
HWND const TestWindow = reinterpret_cast<HWND>(0x5150);

auto SurfaceWithCaps(DWORD capsBit) {
    // Matches a surface description by one caps bit. Because the test is "nonzero", other bits may
    // also be set. This singles out the primary, render-target or Z-buffer CreateSurface call
    // among the three.
    return Truly([capsBit](LPDDSURFACEDESC2 d) { return (d->ddsCaps.dwCaps & capsBit) != 0; });
}

class SetupDisplayTest : public testing::Test {
  protected:
    // GraphicsDevice is cleared before and after each test, so no pointer to a destroyed fake
    // survives into the next test.
    void SetUp() override { GraphicsDevice = {}; }
    void TearDown() override { GraphicsDevice = {}; }
};

// The whole sequence, in order, with every argument and every record as it stands at the call.
TEST_F(SetupDisplayTest, MakesEveryCallInOrderWithItsData) {
    // With StrictMock, any call not listed below fails the test, so the sequence must name every
    // call SetupDisplay makes. While installed is in scope, set-up receives &f.directDraw as its
    // DirectDraw object.
    FakeDirectX<StrictMock> f;
    InstalledDirectDraw installed(&f.directDraw);

    // PointsToBytesOf compares whole records byte for byte, so the zero fields must match as well
    // as the ones set here.
    DDSURFACEDESC2 primary{};
    primary.dwSize = 124;
    primary.dwFlags = 0x21;
    primary.dwBackBufferCount = 1;
    primary.ddsCaps.dwCaps = 0x2218;
    // target starts as a copy of primary because set-up changes one record in place. Fields it
    // does not reset, such as dwBackBufferCount 1, are expected in the later descriptions too.
    DDSURFACEDESC2 target = primary;  // the same record, changed in place
    target.dwFlags = 0x7;
    target.dwHeight = 480;
    target.dwWidth = 640;
    target.ddsCaps.dwCaps = 0x2040;
    DDSURFACEDESC2 depth = target;
    depth.dwFlags = 0x1007;
    // The depth description carries the very format the enumeration callback stored.
    depth.ddpfPixelFormat = DepthFormat();
    depth.ddsCaps.dwCaps = 0x24000;  // video memory: the hardware enumeration succeeded
    const DDSCAPS2 backBufferCaps{0x4, 0, 0, 0};
    const D3DVIEWPORT2 viewport{44, 0, 0, 640, 480, -1.0f, 1.0f, 2.0f, 2.0f, 0.0f, 1.0f};
    const D3DMATERIAL material{
        80, {1, 1, 1, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}, {.5f, .5f, .5f, 0}, 0.0f, 0, 0};
    const D3DLIGHT light{
        76, D3DLIGHT_PARALLELPOINT, {1, 1, 1, 0}, {0, 10, 0}, {0, 0, 0}, 0, 0, 1, 0, 0, 0, 0};
    const D3DMATRIX world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const D3DMATRIX view{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 120, 1};
    const D3DMATRIX projection{2.5f, 0, 0, 0, 0, 2.5f, 0, 0, 0, 0, 1, 1, 0, 0, -1, 0};
    // An arbitrary handle. SetLightState must receive this same value, which shows the handle from
    // GetHandle is passed straight through.
    const D3DMATERIALHANDLE handle = 0x77;

    {
        // InSequence makes each expectation below match only after the one before it has been met,
        // so any change to the order fails the test.
        InSequence order;
        // Every DirectDraw call after this goes to the IDirectDraw4 pointer handed out here, not
        // to the first object.
        EXPECT_CALL(f.directDraw, QueryInterface(IID_IDirectDraw4, _))
            .WillOnce(
                DoAll(SetArgPointee<1>(static_cast<IDirectDraw4*>(&f.directDraw4)), Return(DD_OK)));
        EXPECT_CALL(f.directDraw4, SetCooperativeLevel(TestWindow, 0x11u)).WillOnce(Return(DD_OK));
        EXPECT_CALL(f.directDraw4, SetDisplayMode(640u, 480u, 16u, 0u, 0u)).WillOnce(Return(DD_OK));
        EXPECT_CALL(f.directDraw4, CreateSurface(PointsToBytesOf(primary), _, nullptr))
            .WillOnce(DoAll(SetArgPointee<1>(&f.primarySurface), Return(DD_OK)));
        EXPECT_CALL(f.primarySurface, GetAttachedSurface(PointsToBytesOf(backBufferCaps), _))
            .WillOnce(DoAll(SetArgPointee<1>(&f.backBuffer), Return(DD_OK)));
        EXPECT_CALL(f.directDraw4, CreateSurface(PointsToBytesOf(target), _, nullptr))
            .WillOnce(DoAll(SetArgPointee<1>(&f.renderTarget), Return(DD_OK)));
        EXPECT_CALL(f.directDraw4, CreateClipper(0u, _, nullptr))
            .WillOnce(DoAll(SetArgPointee<1>(&f.clipper), Return(DD_OK)));
        EXPECT_CALL(f.clipper, SetHWnd(0u, TestWindow)).WillOnce(Return(DD_OK));
        EXPECT_CALL(f.primarySurface, SetClipper(&f.clipper)).WillOnce(Return(DD_OK));
        // Set-up drops its clipper reference once the primary surface holds the clipper. The fake
        // returns a count of 1, so the clipper is not yet freed.
        EXPECT_CALL(f.clipper, Release()).WillOnce(Return(1));
        EXPECT_CALL(f.directDraw4, QueryInterface(IID_IDirect3D3, _))
            .WillOnce(
                DoAll(SetArgPointee<1>(static_cast<IDirect3D3*>(&f.direct3D)), Return(DD_OK)));
        // The callback receives the global ZBufferFormat as its context. OfferFormats passes
        // DepthFormat() through the callback, and the depth surface's description is then built
        // from it.
        EXPECT_CALL(f.direct3D, EnumZBufferFormats(IID_IDirect3DHALDevice, ZBufferFormatCallback,
                                                   &ZBufferFormat))
            .WillOnce(OfferFormats({DepthFormat()}));
        EXPECT_CALL(f.directDraw4, CreateSurface(PointsToBytesOf(depth), _, nullptr))
            .WillOnce(DoAll(SetArgPointee<1>(&f.zBuffer), Return(DD_OK)));
        // The Z-buffer is attached to the render target before the device is created on that same
        // surface.
        EXPECT_CALL(f.renderTarget, AddAttachedSurface(&f.zBuffer)).WillOnce(Return(DD_OK));
        EXPECT_CALL(f.direct3D, CreateDevice(IID_IDirect3DHALDevice, &f.renderTarget, _, nullptr))
            .WillOnce(DoAll(SetArgPointee<2>(&f.device), Return(D3D_OK)));
        EXPECT_CALL(f.direct3D, CreateViewport(_, nullptr))
            .WillOnce(DoAll(SetArgPointee<0>(&f.viewport), Return(D3D_OK)));
        EXPECT_CALL(f.device, AddViewport(&f.viewport)).WillOnce(Return(D3D_OK));
        EXPECT_CALL(f.viewport, SetViewport2(PointsToBytesOf(viewport))).WillOnce(Return(D3D_OK));
        EXPECT_CALL(f.device, SetCurrentViewport(&f.viewport)).WillOnce(Return(D3D_OK));
        // GetDirect3D hands out an extra reference, which set-up releases right away, before it
        // creates the material.
        EXPECT_CALL(f.device, GetDirect3D(_))
            .WillOnce(DoAll(SetArgPointee<0>(&f.direct3D), Return(D3D_OK)));
        EXPECT_CALL(f.direct3D, Release()).WillOnce(Return(1));
        EXPECT_CALL(f.direct3D, CreateMaterial(_, nullptr))
            .WillOnce(DoAll(SetArgPointee<0>(&f.material), Return(D3D_OK)));
        EXPECT_CALL(f.material, SetMaterial(PointsToBytesOf(material))).WillOnce(Return(D3D_OK));
        EXPECT_CALL(f.material, GetHandle(&f.device, _))
            .WillOnce(DoAll(SetArgPointee<1>(handle), Return(D3D_OK)));
        EXPECT_CALL(f.device, SetLightState(D3DLIGHTSTATE_MATERIAL, handle))
            .WillOnce(Return(D3D_OK));
        EXPECT_CALL(f.direct3D, CreateLight(_, nullptr))
            .WillOnce(DoAll(SetArgPointee<0>(&f.light), Return(D3D_OK)));
        EXPECT_CALL(f.light, SetLight(PointsToBytesOf(light))).WillOnce(Return(D3D_OK));
        EXPECT_CALL(f.viewport, AddLight(&f.light)).WillOnce(Return(D3D_OK));
        // The render states are expected in this order with raw state numbers. Reordering them in
        // set-up fails this test.
        EXPECT_CALL(f.device, SetRenderState(static_cast<D3DRENDERSTATETYPE>(7), 1u));
        EXPECT_CALL(f.device, SetRenderState(static_cast<D3DRENDERSTATETYPE>(4), 1u));
        EXPECT_CALL(f.device, SetRenderState(static_cast<D3DRENDERSTATETYPE>(3), 3u));
        EXPECT_CALL(f.device, SetRenderState(static_cast<D3DRENDERSTATETYPE>(26), 1u));
        EXPECT_CALL(f.device, SetRenderState(static_cast<D3DRENDERSTATETYPE>(29), 1u));
        EXPECT_CALL(f.device, SetRenderState(static_cast<D3DRENDERSTATETYPE>(9), 2u));
        EXPECT_CALL(f.device, SetTransform(D3DTRANSFORMSTATE_WORLD, PointsToBytesOf(world)));
        EXPECT_CALL(f.device, SetTransform(D3DTRANSFORMSTATE_VIEW, PointsToBytesOf(view)));
        EXPECT_CALL(f.device,
                    SetTransform(D3DTRANSFORMSTATE_PROJECTION, PointsToBytesOf(projection)));
    }

    // After success, each GraphicsDevice member must point at the fake that handed out that
    // object.
    EXPECT_EQ(SetupDisplay(TestWindow), S_OK);

    const GraphicsDeviceObjects& gd = GraphicsDevice;
    EXPECT_EQ(gd.directDraw, &f.directDraw);
    EXPECT_EQ(gd.directDraw4, &f.directDraw4);
    EXPECT_EQ(gd.primarySurface, &f.primarySurface);
    EXPECT_EQ(gd.backBuffer, &f.backBuffer);
    EXPECT_EQ(gd.renderTarget, &f.renderTarget);
    EXPECT_EQ(gd.zBuffer, &f.zBuffer);
    EXPECT_EQ(gd.direct3D, &f.direct3D);
    EXPECT_EQ(gd.device, &f.device);
    EXPECT_EQ(gd.viewport, &f.viewport);
    EXPECT_EQ(gd.sharedMaterial, &f.material);
    EXPECT_EQ(gd.light, &f.light);
}

// A driver with the usual working behaviour; each test changes what it is about.
class SetupDisplayWithDriverTest : public SetupDisplayTest {
  protected:
    // BehaveLikeAWorkingDriver installs default actions under which set-up succeeds. NiceMock lets
    // calls with no expectation pass silently, so each test names only what it is about.
    void SetUp() override {
        SetupDisplayTest::SetUp();
        f.BehaveLikeAWorkingDriver();
    }
    // The memory caps that the Z-buffer was asked for.
    DWORD ZBufferMemoryCaps() const {
        // Keeps only the two memory bits, so a test can tell system memory from video memory
        // whatever other caps were asked for.
        return zBufferCaps & (DDSCAPS_VIDEOMEMORY | DDSCAPS_SYSTEMMEMORY);
    }
    void RecordZBufferDescription() {
        // gMock prefers the newest matching ON_CALL. Z-buffer creation therefore uses this
        // recorder, while the other CreateSurface calls keep the working-driver default.
        ON_CALL(f.directDraw4, CreateSurface(SurfaceWithCaps(DDSCAPS_ZBUFFER), _, _))
            .WillByDefault([this](LPDDSURFACEDESC2 d, LPDIRECTDRAWSURFACE4* surface, LPUNKNOWN) {
                zBufferCaps = d->ddsCaps.dwCaps;
                zBufferFormat = d->ddpfPixelFormat;
                *surface = &f.zBuffer;
                return DD_OK;
            });
    }
    // Set-up stopped here releases nothing it made, apart from the clipper's reference and the
    // one GetDirect3D handed out.
    void ExpectNothingMadeIsReleased() {
        for (frame_fakes::MockSurface* surface :
             {static_cast<frame_fakes::MockSurface*>(&f.primarySurface),
              static_cast<frame_fakes::MockSurface*>(&f.backBuffer),
              static_cast<frame_fakes::MockSurface*>(&f.renderTarget),
              static_cast<frame_fakes::MockSurface*>(&f.zBuffer)}) {
            // A stopped set-up must not release any surface it made. The objects stay in
            // GraphicsDevice.
            EXPECT_CALL(*surface, Release()).Times(0);
        }
        EXPECT_CALL(f.directDraw, Release()).Times(0);
        EXPECT_CALL(f.directDraw4, Release()).Times(0);
        EXPECT_CALL(f.device, Release()).Times(0);
        EXPECT_CALL(f.viewport, Release()).Times(0);
    }

    // Members are built in declaration order and destroyed in reverse, so installed is made after
    // f and removed before it.
    FakeDirectX<NiceMock> f;
    InstalledDirectDraw installed{&f.directDraw};
    DWORD zBufferCaps = 0;
    DDPIXELFORMAT zBufferFormat{};
};

// The callback rejects both stencil formats, so no format is chosen. Set-up then fails before any
// Z-buffer surface or device is made, and the RGB enumeration is not tried.
TEST_F(SetupDisplayWithDriverTest, FailsWithoutAnExactDepthFormatAndDoesNotTryTheRgbFormats) {
    // The hardware enumeration succeeds, but every format it offers carries a stencil part.
    ON_CALL(f.direct3D, EnumZBufferFormats(IID_IDirect3DHALDevice, _, _))
        .WillByDefault(OfferFormats({DepthFormat(DDPF_ZBUFFER | DDPF_STENCILBUFFER, 16),
                                     DepthFormat(DDPF_ZBUFFER | DDPF_STENCILBUFFER, 32)}));
    EXPECT_CALL(f.direct3D, EnumZBufferFormats(_, _, _)).Times(AnyNumber());
    // Newer expectations are matched first, so an RGB enumeration hits this Times(0) rather than
    // the AnyNumber above it.
    EXPECT_CALL(f.direct3D, EnumZBufferFormats(IID_IDirect3DRGBDevice, _, _)).Times(0);
    EXPECT_CALL(f.directDraw4, CreateSurface(_, _, _)).Times(AnyNumber());
    EXPECT_CALL(f.directDraw4, CreateSurface(SurfaceWithCaps(DDSCAPS_ZBUFFER), _, _)).Times(0);
    EXPECT_CALL(f.direct3D, CreateDevice(_, _, _, _)).Times(0);
    ExpectNothingMadeIsReleased();

    EXPECT_EQ(SetupDisplay(TestWindow), E_FAIL);
    // ZBufferFormat never receives a full-size record, which shows no offered format was copied
    // into it.
    EXPECT_NE(ZBufferFormat.dwSize, sizeof(DDPIXELFORMAT));
}

// When the hardware enumeration fails, the RGB enumeration is used. Its E_FAIL return is ignored
// because the callback has already taken the 24-bit format. The Z-buffer is then asked for in
// system memory.
TEST_F(SetupDisplayWithDriverTest, FailedHardwareEnumerationTakesRgbFormatIntoSystemMemory) {
    RecordZBufferDescription();
    ON_CALL(f.direct3D, EnumZBufferFormats(IID_IDirect3DHALDevice, _, _))
        .WillByDefault(Return(D3DERR_NOHARDWARE));
    EXPECT_CALL(f.direct3D, EnumZBufferFormats(_, _, _)).Times(AnyNumber());
    // The RGB enumeration's own result is not looked at.
    EXPECT_CALL(f.direct3D, EnumZBufferFormats(IID_IDirect3DRGBDevice, _, _))
        .WillOnce(OfferFormats({DepthFormat(DDPF_ZBUFFER, 24)}, E_FAIL));
    // The hardware device is still tried first, and serves.
    EXPECT_CALL(f.direct3D, CreateDevice(IID_IDirect3DHALDevice, _, _, _));
    EXPECT_CALL(f.direct3D, CreateDevice(IID_IDirect3DRGBDevice, _, _, _)).Times(0);

    EXPECT_EQ(SetupDisplay(TestWindow), S_OK);
    EXPECT_EQ(ZBufferMemoryCaps(), DDSCAPS_SYSTEMMEMORY);
    // The Z-buffer description sent to CreateSurface carries exactly the format held in
    // ZBufferFormat.
    EXPECT_EQ(std::memcmp(&zBufferFormat, &ZBufferFormat, sizeof(DDPIXELFORMAT)), 0);
    EXPECT_EQ(zBufferFormat.dwBitCount, 24u);
}

TEST_F(SetupDisplayWithDriverTest, FailedHardwareDeviceFallsBackToTheRgbDevice) {
    RecordZBufferDescription();
    frame_fakes::MockDevice* const unusable = nullptr;
    {
        InSequence order;
        // The hardware call fails and leaves a null device. The RGB device is then created on the
        // same render target, and its device is the one stored.
        EXPECT_CALL(f.direct3D, CreateDevice(IID_IDirect3DHALDevice, &f.renderTarget, _, _))
            .WillOnce(DoAll(SetArgPointee<2>(unusable), Return(D3DERR_NOHARDWARE)));
        EXPECT_CALL(f.direct3D, CreateDevice(IID_IDirect3DRGBDevice, &f.renderTarget, _, nullptr))
            .WillOnce(DoAll(SetArgPointee<2>(&f.device), Return(D3D_OK)));
    }
    EXPECT_EQ(SetupDisplay(TestWindow), S_OK);
    EXPECT_EQ(GraphicsDevice.device, &f.device);
    // The device choice is apart from the depth format's: that one came from the hardware.
    EXPECT_EQ(ZBufferMemoryCaps(), DDSCAPS_VIDEOMEMORY);
}

// GetDirect3D fails, so set-up returns E_FAIL before releasing anything or making the material.
// The viewport made earlier stays in GraphicsDevice, and sharedMaterial stays null.
TEST_F(SetupDisplayWithDriverTest, FailsWhenTheDeviceYieldsNoDirect3D) {
    EXPECT_CALL(f.device, GetDirect3D(_)).WillOnce(Return(E_NOINTERFACE));
    EXPECT_CALL(f.direct3D, Release()).Times(0);
    EXPECT_CALL(f.direct3D, CreateMaterial(_, _)).Times(0);
    ExpectNothingMadeIsReleased();

    EXPECT_EQ(SetupDisplay(TestWindow), E_FAIL);
    EXPECT_EQ(GraphicsDevice.viewport, &f.viewport);  // made before the failure and kept
    EXPECT_EQ(GraphicsDevice.sharedMaterial, nullptr);
}

TEST_F(SetupDisplayWithDriverTest, FailsWithoutAMaterial) {
    // The reference is released before CreateMaterial, so this still happens even though the
    // material call fails.
    EXPECT_CALL(f.direct3D, Release()).Times(1);  // GetDirect3D's reference, given back first
    EXPECT_CALL(f.direct3D, CreateMaterial(_, _)).WillOnce(Return(E_OUTOFMEMORY));
    EXPECT_CALL(f.material, SetMaterial(_)).Times(0);
    EXPECT_CALL(f.direct3D, CreateLight(_, _)).Times(0);
    ExpectNothingMadeIsReleased();

    EXPECT_EQ(SetupDisplay(TestWindow), E_FAIL);
    // The device made before the failure is kept in GraphicsDevice.
    EXPECT_EQ(GraphicsDevice.device, &f.device);
}

// A call that hands out an object ends set-up with E_FAIL when it fails, rather than going on
// into calls on the object that is not there; a failure that harms no later step is passed over.
struct CallFailure {
    const char* call;
    // Sets an ON_CALL on the working-driver fake before set-up runs, so it overrides the matching
    // default.
    std::function<void(FakeDirectX<NiceMock>&)> inject;
    // The result SetupDisplay must return with that failure in place.
    HRESULT expected;
};

// gtest prints the parameter through this PrintTo, so a failing case shows its call name.
void PrintTo(const CallFailure& failure, std::ostream* out) {
    *out << failure.call;
}

class SetupDisplayCallFailureTest : public SetupDisplayTest,
                                    public testing::WithParamInterface<CallFailure> {};

TEST_P(SetupDisplayCallFailureTest, EndsOrGoesOnAsTheLaterStepsNeed) {
    FakeDirectX<NiceMock> f;
    f.BehaveLikeAWorkingDriver();
    // inject runs after BehaveLikeAWorkingDriver, so its ON_CALL is newer and wins.
    GetParam().inject(f);
    InstalledDirectDraw installed(&f.directDraw);
    EXPECT_EQ(SetupDisplay(TestWindow), GetParam().expected) << GetParam().call;
}

// One general error for the cases where the exact code does not matter.
constexpr HRESULT Failure = DDERR_GENERIC;

// The first twelve cases fail a call that hands out an object or sets up the display, and must end
// set-up with E_FAIL. The last six are ignored, and set-up returns S_OK.
INSTANTIATE_TEST_SUITE_P(
    EveryCall, SetupDisplayCallFailureTest,
    testing::Values(
        CallFailure{
            "QueryInterface IDirectDraw4",
            [](auto& f) {
                ON_CALL(f.directDraw, QueryInterface(_, _)).WillByDefault(Return(E_NOINTERFACE));
            },
            E_FAIL},
        CallFailure{"SetCooperativeLevel (no display)",
                    [](auto& f) {
                        ON_CALL(f.directDraw4, SetCooperativeLevel(_, _))
                            .WillByDefault(Return(DDERR_NODIRECTDRAWHW));
                    },
                    E_FAIL},
        CallFailure{"SetDisplayMode",
                    [](auto& f) {
                        ON_CALL(f.directDraw4, SetDisplayMode(_, _, _, _, _))
                            .WillByDefault(Return(DDERR_UNSUPPORTED));
                    },
                    E_FAIL},
        CallFailure{"CreateSurface primary",
                    [](auto& f) {
                        // Singled out by the primary caps bit, so the render-target and Z-buffer
                        // creations still succeed.
                        ON_CALL(f.directDraw4,
                                CreateSurface(SurfaceWithCaps(DDSCAPS_PRIMARYSURFACE), _, _))
                            .WillByDefault(Return(Failure));
                    },
                    E_FAIL},
        CallFailure{"GetAttachedSurface",
                    [](auto& f) {
                        ON_CALL(f.primarySurface, GetAttachedSurface(_, _))
                            .WillByDefault(Return(DDERR_NOTFOUND));
                    },
                    E_FAIL},
        CallFailure{"CreateSurface render target",
                    [](auto& f) {
                        ON_CALL(f.directDraw4,
                                CreateSurface(SurfaceWithCaps(DDSCAPS_OFFSCREENPLAIN), _, _))
                            .WillByDefault(Return(E_OUTOFMEMORY));
                    },
                    E_FAIL},
        CallFailure{
            "CreateClipper",
            [](auto& f) {
                ON_CALL(f.directDraw4, CreateClipper(_, _, _)).WillByDefault(Return(Failure));
            },
            E_FAIL},
        CallFailure{
            "QueryInterface IDirect3D3",
            [](auto& f) {
                // In the working sequence, IDirect3D3 is the only interface asked of directDraw4,
                // so failing every QueryInterface on it fails just that step.
                ON_CALL(f.directDraw4, QueryInterface(_, _)).WillByDefault(Return(E_NOINTERFACE));
            },
            E_FAIL},
        CallFailure{"CreateSurface Z-buffer",
                    [](auto& f) {
                        ON_CALL(f.directDraw4,
                                CreateSurface(SurfaceWithCaps(DDSCAPS_ZBUFFER), _, _))
                            .WillByDefault(Return(E_OUTOFMEMORY));
                    },
                    E_FAIL},
        CallFailure{"CreateDevice, hardware and RGB",
                    [](auto& f) {
                        // Both the hardware and the RGB attempt fail, so no fallback is left.
                        ON_CALL(f.direct3D, CreateDevice(_, _, _, _))
                            .WillByDefault(Return(D3DERR_NOHARDWARE));
                    },
                    E_FAIL},
        CallFailure{
            "CreateViewport",
            [](auto& f) {
                ON_CALL(f.direct3D, CreateViewport(_, _)).WillByDefault(Return(E_OUTOFMEMORY));
            },
            E_FAIL},
        CallFailure{"CreateLight",
                    [](auto& f) {
                        ON_CALL(f.direct3D, CreateLight(_, _)).WillByDefault(Return(E_OUTOFMEMORY));
                    },
                    E_FAIL},
        CallFailure{
            "SetHWnd",
            [](auto& f) { ON_CALL(f.clipper, SetHWnd(_, _)).WillByDefault(Return(Failure)); },
            S_OK},
        CallFailure{"SetClipper",
                    [](auto& f) {
                        ON_CALL(f.primarySurface, SetClipper(_)).WillByDefault(Return(Failure));
                    },
                    S_OK},
        CallFailure{
            "AddAttachedSurface",
            [](auto& f) {
                ON_CALL(f.renderTarget, AddAttachedSurface(_)).WillByDefault(Return(Failure));
            },
            S_OK},
        CallFailure{
            "SetViewport2",
            [](auto& f) { ON_CALL(f.viewport, SetViewport2(_)).WillByDefault(Return(Failure)); },
            S_OK},
        CallFailure{
            "GetHandle",
            [](auto& f) { ON_CALL(f.material, GetHandle(_, _)).WillByDefault(Return(Failure)); },
            S_OK},
        CallFailure{
            "SetRenderState",
            [](auto& f) { ON_CALL(f.device, SetRenderState(_, _)).WillByDefault(Return(Failure)); },
            S_OK}));

TEST_F(SetupDisplayTest, FailsWhenDirectDrawCannotBeCreated) {
    // With nullptr installed, getting DirectDraw fails, and set-up ends before it obtains
    // IDirectDraw4.
    InstalledDirectDraw installed(nullptr);
    EXPECT_EQ(SetupDisplay(TestWindow), E_FAIL);
    EXPECT_EQ(GraphicsDevice.directDraw4, nullptr);
}

// The callback returns D3DENUMRET_OK to keep the enumeration going, and D3DENUMRET_CANCEL once it
// has copied a format whose flags are exactly DDPF_ZBUFFER.
TEST(ZBufferFormatCallbackTest, TakesOnlyAFormatWhoseFlagsAreExactlyZBuffer) {
    DDPIXELFORMAT chosen{};
    // A stencil part beside the depth bits, or no depth at all: passed over, record untouched.
    DDPIXELFORMAT withStencil = DepthFormat(DDPF_ZBUFFER | DDPF_STENCILBUFFER, 32);
    EXPECT_EQ(ZBufferFormatCallback(&withStencil, &chosen), D3DENUMRET_OK);
    DDPIXELFORMAT colour = DepthFormat(DDPF_RGB, 16);
    EXPECT_EQ(ZBufferFormatCallback(&colour, &chosen), D3DENUMRET_OK);
    // Neither rejected format touched the record, so dwSize is still 0.
    EXPECT_EQ(chosen.dwSize, 0u);
    // An exact one is copied whole and stops the enumeration.
    DDPIXELFORMAT exact = DepthFormat(DDPF_ZBUFFER, 24);
    EXPECT_EQ(ZBufferFormatCallback(&exact, &chosen), D3DENUMRET_CANCEL);
    EXPECT_EQ(std::memcmp(&chosen, &exact, sizeof exact), 0);
}

TEST_F(SetupDisplayWithDriverTest, UsesTheFirstExactDepthFormatTheDriverLists) {
    RecordZBufferDescription();
    int offered = 0;
    // The fake driver lists stencil-32, then plain 16, then plain 24.
    ON_CALL(f.direct3D, EnumZBufferFormats(IID_IDirect3DHALDevice, _, _))
        .WillByDefault([&](REFCLSID, LPD3DENUMPIXELFORMATSCALLBACK callback, LPVOID context) {
            for (DDPIXELFORMAT format :
                 {DepthFormat(DDPF_ZBUFFER | DDPF_STENCILBUFFER, 32), DepthFormat(DDPF_ZBUFFER, 16),
                  DepthFormat(DDPF_ZBUFFER, 24)}) {
                ++offered;
                // Like a driver, the loop stops as soon as the callback returns CANCEL. The count
                // therefore shows where the choice fell: on the second format.
                if (callback(&format, context) == D3DENUMRET_CANCEL) break;
            }
            // A successful hardware enumeration keeps the Z-buffer in video memory.
            return D3D_OK;
        });
    EXPECT_EQ(SetupDisplay(TestWindow), S_OK);
    EXPECT_EQ(offered, 2);
    // The 16-bit format is used because it was the first exact one, even though a 24-bit format
    // followed it.
    EXPECT_EQ(zBufferFormat.dwBitCount, 16u);
    EXPECT_EQ(ZBufferMemoryCaps(), DDSCAPS_VIDEOMEMORY);
}

}  // namespace
