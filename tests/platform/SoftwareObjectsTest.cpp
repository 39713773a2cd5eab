// The software DirectDraw and Direct3D objects as COM objects: reference counts and
// interfaces, the depth-format enumeration, surface creation rules, copies, device contexts
// and flips onto the headless display.
#include "platform/display/Display.h"
#include "tests/platform/SoftwareDirectXSupport.h"

#include <cstring>

namespace aseview::testing {
namespace {

// Gathers every format the enumeration offers; cancelAfter stops it once that many have been
// recorded.
struct Offered {
    std::vector<DDPIXELFORMAT> formats;
    int cancelAfter = 0;  // 0: never cancel
};

HRESULT RecordFormat(LPDDPIXELFORMAT format, LPVOID context) {
    auto* offered = static_cast<Offered*>(context);
    offered->formats.push_back(*format);
    // The count is compared after the push, so it is at least 1 and a cancelAfter of 0 never
    // matches.
    const bool cancel = static_cast<int>(offered->formats.size()) == offered->cancelAfter;
    return cancel ? D3DENUMRET_CANCEL : D3DENUMRET_OK;
}

// The first format offered must be plain 16-bit depth with no other flag; the fixture's
// KeepFirstPlainDepthFormat compares dwFlags exactly and relies on this order.
TEST_F(SoftwareDirectXTest, EnumeratesPlainDepthFirstStopsOnCancelAndHasNoHardware) {
    Offered all;
    EXPECT_EQ(d3d->EnumZBufferFormats(IID_IDirect3DRGBDevice, RecordFormat, &all), D3D_OK);
    ASSERT_GE(all.formats.size(), 2u);
    const DDPIXELFORMAT& first = all.formats[0];
    EXPECT_EQ(first.dwSize, 32u);
    EXPECT_EQ(first.dwFlags, DDPF_ZBUFFER);
    EXPECT_EQ(first.dwBitCount, 16u);
    EXPECT_EQ(first.dwZBitMask, 0xFFFFu);
    for (std::size_t i = 1; i < all.formats.size(); ++i) {
        EXPECT_NE(all.formats[i].dwFlags & DDPF_ZBUFFER, 0u);
        EXPECT_NE(all.formats[i].dwFlags, DDPF_ZBUFFER) << "later formats carry a further flag";
    }

    // A cancel ends the enumeration early, and it still returns D3D_OK.
    Offered firstOnly{{}, 1};
    EXPECT_EQ(d3d->EnumZBufferFormats(IID_IDirect3DRGBDevice, RecordFormat, &firstOnly), D3D_OK);
    EXPECT_EQ(firstOnly.formats.size(), 1u);

    Offered none;
    // The hardware device is refused with a failure code, and the callback is never called.
    EXPECT_LT(d3d->EnumZBufferFormats(IID_IDirect3DHALDevice, RecordFormat, &none), 0);
    EXPECT_TRUE(none.formats.empty());
    IDirect3DDevice3* hardware = nullptr;
    // A refused CreateDevice writes null into its out pointer.
    EXPECT_LT(d3d->CreateDevice(IID_IDirect3DHALDevice, renderTarget, &hardware, nullptr), 0);
    EXPECT_EQ(hardware, nullptr);
    EXPECT_EQ(d3d->EnumZBufferFormats(IID_IDirect3DRGBDevice, nullptr, nullptr),
              DDERR_INVALIDPARAMS);
}

TEST_F(SoftwareDirectXTest, ReferenceCountsFollowEveryHandOut) {
    // directDraw, dd and d3d are one object: the creator's reference, two queries, and the
    // reference the device holds; GetDirect3D hands out one more.
    EXPECT_EQ(directDraw->AddRef(), 5u);
    EXPECT_EQ(directDraw->Release(), 4u);
    IDirect3D3* fromDevice = nullptr;
    // GetDirect3D adds a reference, so releasing it returns the count to the fixture's 4.
    ASSERT_EQ(device->GetDirect3D(&fromDevice), D3D_OK);
    EXPECT_EQ(fromDevice, d3d);
    EXPECT_EQ(fromDevice->Release(), 4u);

    IUnknown* unknownA = nullptr;
    IUnknown* unknownB = nullptr;
    // Each query adds a reference to the shared object, released at once below.
    ASSERT_EQ(dd->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknownA)), DD_OK);
    ASSERT_EQ(d3d->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknownB)), DD_OK);
    EXPECT_EQ(unknownA, unknownB);  // one identity whichever interface is asked
    unknownA->Release();
    unknownB->Release();
    // The out pointer starts non-null, so the check below proves a failed query writes null.
    void* nothing = &nothing;
    EXPECT_EQ(device->QueryInterface(IID_IDirectDraw4, &nothing), E_NOINTERFACE);
    EXPECT_EQ(nothing, nullptr);

    // A clipper lives on in the surface that holds it after its creator lets go.
    IDirectDrawClipper* clipper = nullptr;
    // The clipper starts at 1 for its creator, and SetClipper adds the surface's reference, making
    // 2.
    ASSERT_EQ(dd->CreateClipper(0, &clipper, nullptr), DD_OK);
    ASSERT_EQ(clipper->SetHWnd(0, TestWindow()), DD_OK);
    ASSERT_EQ(primary->SetClipper(clipper), DD_OK);
    EXPECT_EQ(clipper->AddRef(), 3u);
    EXPECT_EQ(clipper->Release(), 2u);
    // The last reference left is the surface's, so the clipper outlives this release.
    EXPECT_EQ(clipper->Release(), 1u);

    // The back buffer: one reference held by the chain, one by the fixture, one per query.
    IDirectDrawSurface4* again = nullptr;
    DDSCAPS2 backCaps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    // The query adds a third reference, which the release brings back to 2.
    ASSERT_EQ(primary->GetAttachedSurface(&backCaps, &again), DD_OK);
    EXPECT_EQ(again, backBuffer);
    EXPECT_EQ(again->Release(), 2u);

    // A new object starts with one reference and ends at zero.
    IDirect3DLight* spare = nullptr;
    ASSERT_EQ(d3d->CreateLight(&spare, nullptr), D3D_OK);
    // A spare light made and released here touches none of the fixture's counts.
    EXPECT_EQ(spare->Release(), 0u);
}

// Only the null GUID, the active driver, is accepted, and a null out pointer is refused; this test
// makes its own object without the fixture.
TEST(SoftwareDirectDraw, DirectDrawCreateMakesTheSoftwareObjectOnlyForTheActiveDriver) {
    IDirectDraw* directDraw = nullptr;
    GUID other{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(DirectDrawCreate(&other, &directDraw, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(DirectDrawCreate(nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);
    ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
    EXPECT_EQ(directDraw->Release(), 0u);
}

TEST(SoftwareDirectDraw, DisplayModeAndPrimarySurfaceNeedExclusiveModeAndTheOneMode) {
    // Without the fixture, the headless display has to be chosen here before any mode is set.
    setenv("ASEVIEW_HEADLESS", "1", 1);
    IDirectDraw* directDraw = nullptr;
    IDirectDraw4* dd = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
    ASSERT_EQ(directDraw->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&dd)), DD_OK);
    DDSURFACEDESC2 primary{};
    primary.dwSize = sizeof(primary);
    primary.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    primary.dwBackBufferCount = 1;
    primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    IDirectDrawSurface4* surface = nullptr;
    // Before exclusive mode both the display mode and the primary are refused, and the same calls
    // succeed once it is set.
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(dd->CreateSurface(&primary, &surface, nullptr), DDERR_NOEXCLUSIVEMODE);
    // Full screen without exclusive, or exclusive without a window, is refused.
    EXPECT_EQ(dd->SetCooperativeLevel(TestWindow(), DDSCL_FULLSCREEN), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE),
              DDERR_INVALIDPARAMS);
    ASSERT_EQ(dd->SetCooperativeLevel(TestWindow(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    EXPECT_NE(display::CurrentDisplay(), nullptr);
    // Only 640 x 480 at 16 bits is accepted; the last argument is the flags, and any nonzero value
    // is refused.
    EXPECT_EQ(dd->SetDisplayMode(800, 600, 16, 0, 0), DDERR_UNSUPPORTED);
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 32, 0, 0), DDERR_UNSUPPORTED);
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 1), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
    // The primary chain is made here without the 3D-device cap the fixture asks for.
    ASSERT_EQ(dd->CreateSurface(&primary, &surface, nullptr), DD_OK);
    EXPECT_EQ(surface->Release(), 0u);
    dd->Release();
    EXPECT_EQ(directDraw->Release(), 0u);
}

TEST_F(SoftwareDirectXTest, SurfaceDescriptionsAreCheckedBeforeAnythingIsMade) {
    // dwBackBufferCount is always 1, so only the DDSD_BACKBUFFERCOUNT flag decides whether a count
    // is given.
    auto described = [](DWORD flags, DWORD caps, DWORD width, DWORD height) {
        DDSURFACEDESC2 d{};
        d.dwSize = sizeof(d);
        d.dwFlags = flags;
        d.dwWidth = width;
        d.dwHeight = height;
        d.dwBackBufferCount = 1;
        d.ddsCaps.dwCaps = caps;
        return d;
    };
    constexpr DWORD sized = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    constexpr DWORD chain = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    struct Case {
        const char* name;
        DDSURFACEDESC2 description;
        HRESULT expected;
    };
    std::vector<Case> cases = {
        {"no caps flag", described(DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_OFFSCREENPLAIN, 8, 8),
         DDERR_INVALIDPARAMS},
        {"no size", described(DDSD_CAPS, DDSCAPS_OFFSCREENPLAIN, 8, 8), DDERR_INVALIDPARAMS},
        {"zero width", described(sized, DDSCAPS_OFFSCREENPLAIN, 0, 8), DDERR_INVALIDPARAMS},
        {"huge", described(sized, DDSCAPS_OFFSCREENPLAIN, 100000, 100000), DDERR_INVALIDPARAMS},
        {"primary without chain", described(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE, 0, 0),
         DDERR_INVALIDPARAMS},
        {"primary without count", described(DDSD_CAPS, chain, 0, 0), DDERR_INVALIDPARAMS},
        {"depth without format", described(sized, DDSCAPS_ZBUFFER, 8, 8), DDERR_INVALIDPARAMS},
        {"off-screen", described(sized, DDSCAPS_OFFSCREENPLAIN, 8, 8), DD_OK},
    };
    Case wrongSize{"wrong dwSize", described(sized, DDSCAPS_OFFSCREENPLAIN, 8, 8),
                   DDERR_INVALIDPARAMS};
    // Any dwSize other than sizeof(DDSURFACEDESC2) is refused.
    wrongSize.description.dwSize = 100;
    Case twoBackBuffers{"two back buffers",
                        described(DDSD_CAPS | DDSD_BACKBUFFERCOUNT, chain, 0, 0),
                        DDERR_UNSUPPORTED};
    // Two back buffers are well formed but not supported, hence a different error from the
    // malformed cases.
    twoBackBuffers.description.dwBackBufferCount = 2;
    Case eightBitDepth{"8-bit depth", described(sized | DDSD_PIXELFORMAT, DDSCAPS_ZBUFFER, 8, 8),
                       DDERR_INVALIDPARAMS};
    // An 8-bit depth format is refused as invalid, not as unsupported.
    eightBitDepth.description.ddpfPixelFormat = {
        sizeof(DDPIXELFORMAT), DDPF_ZBUFFER, 0, 8, 0, 0xFF, 0, 0};
    cases.push_back(wrongSize);
    cases.push_back(twoBackBuffers);
    cases.push_back(eightBitDepth);
    for (Case& c : cases) {
        // The out pointer starts as a junk non-null value, so a refused call has to write null
        // itself.
        IDirectDrawSurface4* surface = reinterpret_cast<IDirectDrawSurface4*>(&c);
        EXPECT_EQ(dd->CreateSurface(&c.description, &surface, nullptr), c.expected) << c.name;
        if (c.expected == DD_OK) {
            ASSERT_NE(surface, nullptr);
            surface->Release();
        } else {
            EXPECT_EQ(surface, nullptr) << c.name;
        }
    }
}

TEST_F(SoftwareDirectXTest, DepthBufferAttachesOnceAndOnlyWhenItMatches) {
    // SetUp already attached this depth buffer, so attaching it again is refused.
    EXPECT_EQ(renderTarget->AddAttachedSurface(zBuffer), DDERR_INVALIDPARAMS);  // already there
    EXPECT_EQ(backBuffer->AddAttachedSurface(renderTarget),
              DDERR_UNSUPPORTED);  // not a depth buffer
    EXPECT_EQ(backBuffer->AddAttachedSurface(nullptr), DDERR_INVALIDPARAMS);
    DDSURFACEDESC2 small{};
    small.dwSize = sizeof(small);
    small.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    small.dwWidth = 320;
    small.dwHeight = 240;
    // A valid 16-bit depth buffer on its own, but 320 x 240 does not match the 640 x 480 back
    // buffer.
    small.ddpfPixelFormat = {sizeof(DDPIXELFORMAT), DDPF_ZBUFFER, 0, 16, 0, 0xFFFF, 0, 0};
    small.ddsCaps.dwCaps = DDSCAPS_ZBUFFER;
    IDirectDrawSurface4* smallDepth = nullptr;
    ASSERT_EQ(dd->CreateSurface(&small, &smallDepth, nullptr), DD_OK);
    EXPECT_EQ(backBuffer->AddAttachedSurface(smallDepth), DDERR_INVALIDPARAMS);  // other size
    smallDepth->Release();
    DDSCAPS2 depthCaps{DDSCAPS_ZBUFFER, 0, 0, 0};
    IDirectDrawSurface4* found = nullptr;
    // GetAttachedSurface adds a reference, so the found surface is released again.
    ASSERT_EQ(renderTarget->GetAttachedSurface(&depthCaps, &found), DD_OK);
    EXPECT_EQ(found, zBuffer);
    found->Release();
    // The back buffer has no depth buffer, and the out pointer is set to null.
    EXPECT_EQ(backBuffer->GetAttachedSurface(&depthCaps, &found), DDERR_NOTFOUND);
    EXPECT_EQ(found, nullptr);
}

TEST_F(SoftwareDirectXTest, BltFastAndFlipMoveThePictureToTheDisplay) {
    SetMaterialValues(EmissiveMaterial(1, 0, 0));
    ASSERT_EQ(DrawSegment({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}), D3D_OK);
    // The red line lies in row 240, and BltFast copies the whole render target to the back
    // buffer's corner.
    ASSERT_EQ(backBuffer->BltFast(0, 0, renderTarget, nullptr, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(Surface(backBuffer).Memory().At(320, 240), 0xF800);
    EXPECT_EQ(Surface(backBuffer).Memory().At(320, 239), 0xFFFF);

    // The flip shows the back buffer's pixels, which equal the render target's, and the primary's
    // memory now holds them.
    ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    const uint16_t* shown = display::CurrentDisplay()->LastPicture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::memcmp(shown, Surface(renderTarget).Memory().Data(), 640 * 480 * 2), 0);
    EXPECT_EQ(Surface(primary).Memory().At(320, 240), 0xF800);
    // The memory swapped, the interfaces did not: the back buffer now holds the old front.
    IDirectDrawSurface4* back = nullptr;
    DDSCAPS2 backCaps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    ASSERT_EQ(primary->GetAttachedSurface(&backCaps, &back), DD_OK);
    EXPECT_EQ(back, backBuffer);
    back->Release();
    // The back buffer reads 0 here: the primary held nothing before the flip.
    EXPECT_EQ(Surface(backBuffer).Memory().At(320, 240), 0);

    EXPECT_EQ(backBuffer->Flip(nullptr, 0), DDERR_UNSUPPORTED);  // only the primary flips
    // Flipping to a named surface is refused.
    EXPECT_EQ(primary->Flip(renderTarget, 0), DDERR_INVALIDPARAMS);
}

TEST_F(SoftwareDirectXTest, BltFastCopiesOnlyWhatFitsAndNeverClips) {
    // This 40 x 80 block is the render target's bottom-right corner, all white after the clear; it
    // lands at (0, 0) to (39, 79).
    RECT part{600, 400, 640, 480};
    ASSERT_EQ(backBuffer->BltFast(0, 0, renderTarget, &part, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(Surface(backBuffer).Memory().At(39, 79), 0xFFFF);
    // Just outside the copied block the back buffer keeps its 0.
    EXPECT_EQ(Surface(backBuffer).Memory().At(40, 80), 0);
    RECT outside{600, 400, 641, 480};
    // A source right edge of 641 lies past the 640-wide source, and nothing is cut to fit.
    EXPECT_EQ(backBuffer->BltFast(0, 0, renderTarget, &outside, 0), DDERR_INVALIDPARAMS);
    // A full-width copy moved one pixel right would run past the destination.
    EXPECT_EQ(backBuffer->BltFast(1, 0, renderTarget, nullptr, 0), DDERR_INVALIDPARAMS);
    EXPECT_EQ(backBuffer->BltFast(0xFFFFFFFFu, 0, renderTarget, &part, 0), DDERR_INVALIDPARAMS);
    EXPECT_EQ(backBuffer->BltFast(0, 0, nullptr, nullptr, 0), DDERR_INVALIDPARAMS);
    // A depth buffer cannot be a copy source.
    EXPECT_EQ(backBuffer->BltFast(0, 0, zBuffer, nullptr, 0), DDERR_UNSUPPORTED);
    EXPECT_EQ(backBuffer->BltFast(0, 0, renderTarget, nullptr, 0x1),
              DDERR_UNSUPPORTED);  // colour key
}

TEST_F(SoftwareDirectXTest, OneDeviceContextAtATimeAndNoFlipWhileOneIsOut) {
    HDC dc = nullptr;
    ASSERT_EQ(backBuffer->GetDC(&dc), DD_OK);
    ASSERT_NE(dc, nullptr);
    // The text is drawn through the device context onto the back buffer.
    EXPECT_EQ(TextOutA(dc, 10, 10, "59", 2), TRUE);
    HDC second = nullptr;
    // While one context is out, a second GetDC and a flip are both refused.
    EXPECT_EQ(backBuffer->GetDC(&second), DDERR_DCALREADYCREATED);
    EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACEBUSY);
    // Only the context that was handed out can be released, and only once.
    EXPECT_EQ(backBuffer->ReleaseDC(second), DDERR_INVALIDPARAMS);
    ASSERT_EQ(backBuffer->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(backBuffer->ReleaseDC(dc), DDERR_INVALIDPARAMS);
    // The text went onto the back buffer's pixels.
    int dark = 0;
    for (int y = 10; y < 26; ++y) {
        for (int x = 10; x < 26; ++x)
            dark += Surface(backBuffer).Memory().At(x, y) == 0 ? 1 : 0;
    }
    EXPECT_GT(dark, 0);
    // Once the context is back, the flip succeeds.
    EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
}

TEST_F(SoftwareDirectXTest, StateCallsRejectWhatTheyCannotHonour) {
    // A material handle not obtained from GetHandle is refused.
    EXPECT_EQ(device->SetLightState(D3DLIGHTSTATE_MATERIAL, 0xDEAD), DDERR_INVALIDPARAMS);
    EXPECT_EQ(device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(999), 1), DDERR_INVALIDPARAMS);
    EXPECT_EQ(device->SetTransform(D3DTRANSFORMSTATE_WORLD, nullptr), DDERR_INVALIDPARAMS);
    D3DMATERIAL wrong{};
    wrong.dwSize = 76;
    EXPECT_EQ(material->SetMaterial(&wrong), DDERR_INVALIDPARAMS);
    D3DLIGHT point{};
    point.dwSize = sizeof(D3DLIGHT);
    point.dltType = D3DLIGHT_POINT;
    // Point lights are unsupported; the fixture uses a parallel-point light.
    EXPECT_EQ(light->SetLight(&point), DDERR_UNSUPPORTED);
    point.dwSize = 80;
    // A wrong size gives INVALIDPARAMS even though the type is also unsupported.
    EXPECT_EQ(light->SetLight(&point), DDERR_INVALIDPARAMS);
    EXPECT_EQ(viewport->AddLight(light), DDERR_INVALIDPARAMS);  // already added
    // minZ and maxZ of 0.5 give a zero depth range.
    D3DVIEWPORT2 flat{sizeof(D3DVIEWPORT2), 0, 0, 640, 480, -1, 1, 2, 2, 0.5f, 0.5f};
    EXPECT_EQ(viewport->SetViewport2(&flat), DDERR_INVALIDPARAMS);
    EXPECT_EQ(device->AddViewport(viewport), DDERR_INVALIDPARAMS);  // already on this device
    IDirect3DViewport3* loose = nullptr;
    ASSERT_EQ(d3d->CreateViewport(&loose, nullptr), D3D_OK);
    // A viewport must be added to the device before it can be made current.
    EXPECT_EQ(device->SetCurrentViewport(loose), DDERR_INVALIDPARAMS);  // never added
    D3DRECT all{0, 0, 640, 480};
    // A viewport on no device has nothing to clear.
    EXPECT_EQ(loose->Clear2(1, &all, D3DCLEAR_TARGET, 0, 1.0f, 0), DDERR_GENERIC);  // no device
    loose->Release();
}

}  // namespace
}  // namespace aseview::testing
