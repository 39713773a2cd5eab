// GoogleMock stand-ins for every DirectDraw / Direct3D interface that set-up and frames call,
// and the DirectDrawCreate seam that hands them out. Shared by the set-up and frame tests.
#pragma once

#include "platform/directx/DirectDrawFactory.h"
#include "platform/directx/DirectX.h"

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

namespace frame_fakes {

// Adds mocks of the three IUnknown methods to each fake below; it is undefined after the last fake
// so it does not leak into files that include this header.
#define FAKE_UNKNOWN_METHODS                                                                       \
    MOCK_METHOD(HRESULT, QueryInterface, (REFIID iid, void** object), (override));                 \
    MOCK_METHOD(ULONG, AddRef, (), (override));                                                    \
    MOCK_METHOD(ULONG, Release, (), (override))

// Mocks only IUnknown: set-up code reaches the IDirectDraw4 interface through QueryInterface,
// which BehaveLikeAWorkingDriver routes to directDraw4.
struct MockDirectDraw : IDirectDraw {
    FAKE_UNKNOWN_METHODS;
};

struct MockDirectDraw4 : IDirectDraw4 {
    FAKE_UNKNOWN_METHODS;
    MOCK_METHOD(HRESULT, SetCooperativeLevel, (HWND, DWORD), (override));
    MOCK_METHOD(HRESULT, SetDisplayMode, (DWORD, DWORD, DWORD, DWORD, DWORD), (override));
    MOCK_METHOD(HRESULT, CreateSurface, (LPDDSURFACEDESC2, LPDIRECTDRAWSURFACE4*, LPUNKNOWN),
                (override));
    MOCK_METHOD(HRESULT, CreateClipper, (DWORD, LPDIRECTDRAWCLIPPER*, LPUNKNOWN), (override));
};

// One mock type stands in for all four surfaces of FakeDirectX; which one the code under test gets
// depends on the caps it asks CreateSurface for.
struct MockSurface : IDirectDrawSurface4 {
    FAKE_UNKNOWN_METHODS;
    MOCK_METHOD(HRESULT, GetAttachedSurface, (LPDDSCAPS2, LPDIRECTDRAWSURFACE4*), (override));
    MOCK_METHOD(HRESULT, AddAttachedSurface, (LPDIRECTDRAWSURFACE4), (override));
    MOCK_METHOD(HRESULT, SetClipper, (LPDIRECTDRAWCLIPPER), (override));
    MOCK_METHOD(HRESULT, BltFast, (DWORD, DWORD, LPDIRECTDRAWSURFACE4, LPRECT, DWORD), (override));
    MOCK_METHOD(HRESULT, GetDC, (HDC*), (override));
    MOCK_METHOD(HRESULT, ReleaseDC, (HDC), (override));
    MOCK_METHOD(HRESULT, Flip, (LPDIRECTDRAWSURFACE4, DWORD), (override));
};

struct MockClipper : IDirectDrawClipper {
    FAKE_UNKNOWN_METHODS;
    MOCK_METHOD(HRESULT, SetHWnd, (DWORD, HWND), (override));
};

struct MockDirect3D : IDirect3D3 {
    FAKE_UNKNOWN_METHODS;
    MOCK_METHOD(HRESULT, EnumZBufferFormats, (REFCLSID, LPD3DENUMPIXELFORMATSCALLBACK, LPVOID),
                (override));
    MOCK_METHOD(HRESULT, CreateDevice,
                (REFCLSID, LPDIRECTDRAWSURFACE4, LPDIRECT3DDEVICE3*, LPUNKNOWN), (override));
    MOCK_METHOD(HRESULT, CreateViewport, (LPDIRECT3DVIEWPORT3*, LPUNKNOWN), (override));
    MOCK_METHOD(HRESULT, CreateMaterial, (LPDIRECT3DMATERIAL3*, LPUNKNOWN), (override));
    MOCK_METHOD(HRESULT, CreateLight, (LPDIRECT3DLIGHT*, LPUNKNOWN), (override));
};

struct MockDevice : IDirect3DDevice3 {
    FAKE_UNKNOWN_METHODS;
    MOCK_METHOD(HRESULT, AddViewport, (LPDIRECT3DVIEWPORT3), (override));
    MOCK_METHOD(HRESULT, SetCurrentViewport, (LPDIRECT3DVIEWPORT3), (override));
    MOCK_METHOD(HRESULT, GetDirect3D, (LPDIRECT3D3*), (override));
    MOCK_METHOD(HRESULT, SetLightState, (D3DLIGHTSTATETYPE, DWORD), (override));
    MOCK_METHOD(HRESULT, SetRenderState, (D3DRENDERSTATETYPE, DWORD), (override));
    MOCK_METHOD(HRESULT, SetTransform, (D3DTRANSFORMSTATETYPE, LPD3DMATRIX), (override));
    MOCK_METHOD(HRESULT, BeginScene, (), (override));
    MOCK_METHOD(HRESULT, EndScene, (), (override));
    MOCK_METHOD(HRESULT, DrawIndexedPrimitive,
                (D3DPRIMITIVETYPE, DWORD, LPVOID, DWORD, LPWORD, DWORD, DWORD), (override));
};

struct MockViewport : IDirect3DViewport3 {
    FAKE_UNKNOWN_METHODS;
    MOCK_METHOD(HRESULT, SetViewport2, (LPD3DVIEWPORT2), (override));
    MOCK_METHOD(HRESULT, AddLight, (LPDIRECT3DLIGHT), (override));
    MOCK_METHOD(HRESULT, Clear2, (DWORD, LPD3DRECT, DWORD, D3DCOLOR, D3DVALUE, DWORD), (override));
};

struct MockMaterial : IDirect3DMaterial3 {
    FAKE_UNKNOWN_METHODS;
    MOCK_METHOD(HRESULT, SetMaterial, (LPD3DMATERIAL), (override));
    MOCK_METHOD(HRESULT, GetHandle, (LPDIRECT3DDEVICE3, LPD3DMATERIALHANDLE), (override));
};

struct MockLight : IDirect3DLight {
    FAKE_UNKNOWN_METHODS;
    MOCK_METHOD(HRESULT, SetLight, (LPD3DLIGHT), (override));
};

#undef FAKE_UNKNOWN_METHODS

// Matches a pointer whose pointee has, at the moment of the call, exactly the bytes of
// `expected` (the records are all 32-bit fields, so there is no padding to differ).
MATCHER_P(PointsToBytesOf, expected, "") {
    // A null pointer never matches. memcmp reads sizeof(expected) bytes from arg, so the pointee
    // must be at least the size of the expected record.
    return arg != nullptr && std::memcmp(arg, &expected, sizeof(expected)) == 0;
}

// The 16-bit depth format that a driver offers with flags exactly DDPF_ZBUFFER.
inline DDPIXELFORMAT DepthFormat(DWORD flags = DDPF_ZBUFFER, DWORD bits = 16) {
    // Zero-initialised so every field the helper does not set compares equal in PointsToBytesOf;
    // dwSize is filled in as DirectDraw structures carry their own size.
    DDPIXELFORMAT format{};
    format.dwSize = sizeof(DDPIXELFORMAT);
    format.dwFlags = flags;
    format.dwBitCount = bits;
    // Sets the low `bits` bits: 16 gives 0xFFFF, 24 gives 0xFFFFFF; 32 and above take the full
    // mask directly because shifting 1u by 32 is undefined.
    format.dwZBitMask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
    return format;
}

// An EnumZBufferFormats that calls the callback once per format until it cancels, then
// returns `result`.
inline auto OfferFormats(std::vector<DDPIXELFORMAT> formats, HRESULT result = D3D_OK) {
    // The lambda keeps its own copy of the list. Each format is copied again before the callback
    // sees it, so a callback that writes through the pointer cannot change later offers; a cancel
    // stops the offers but `result` is returned either way.
    return [formats, result](REFCLSID, LPD3DENUMPIXELFORMATSCALLBACK callback, LPVOID context) {
        for (DDPIXELFORMAT offered : formats) {
            if (callback(&offered, context) == D3DENUMRET_CANCEL) break;
        }
        return result;
    };
}

// Every object of one DirectDraw object tree, with Mock = testing::NiceMock or StrictMock.
template <template <class> class Mock> struct FakeDirectX {
    Mock<MockDirectDraw> directDraw;
    Mock<MockDirectDraw4> directDraw4;
    Mock<MockSurface> primarySurface;
    Mock<MockSurface> backBuffer;
    Mock<MockSurface> renderTarget;
    Mock<MockSurface> zBuffer;
    Mock<MockClipper> clipper;
    Mock<MockDirect3D> direct3D;
    Mock<MockDevice> device;
    Mock<MockViewport> viewport;
    Mock<MockMaterial> material;
    Mock<MockLight> light;

    // A working driver: every creation hands out its object, the hardware enumeration offers
    // one exact depth format, every other call succeeds.
    void BehaveLikeAWorkingDriver() {
        using testing::_;
        using testing::DoAll;
        using testing::Return;
        using testing::SetArgPointee;
        // QueryInterface only answers these two IIDs, chaining directDraw to directDraw4 and
        // directDraw4 to direct3D; any other IID gets gmock's default action.
        ON_CALL(directDraw, QueryInterface(IID_IDirectDraw4, _))
            .WillByDefault(
                DoAll(SetArgPointee<1>(static_cast<IDirectDraw4*>(&directDraw4)), Return(DD_OK)));
        ON_CALL(directDraw4, QueryInterface(IID_IDirect3D3, _))
            .WillByDefault(
                DoAll(SetArgPointee<1>(static_cast<IDirect3D3*>(&direct3D)), Return(DD_OK)));
        ON_CALL(directDraw4, CreateSurface(_, _, _))
            .WillByDefault(
                [this](LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE4* surface, LPUNKNOWN) {
                    const DWORD caps = description->ddsCaps.dwCaps;
                    // Caps are tested in this order, so a description with both the primary and
                    // z-buffer bits gets primarySurface; any description with neither gets
                    // renderTarget.
                    if (caps & DDSCAPS_PRIMARYSURFACE) {
                        *surface = &primarySurface;
                    } else if (caps & DDSCAPS_ZBUFFER) {
                        *surface = &zBuffer;
                    } else {
                        *surface = &renderTarget;
                    }
                    return DD_OK;
                });
        // Every GetAttachedSurface on the primary surface hands out backBuffer, whatever caps are
        // asked for.
        ON_CALL(primarySurface, GetAttachedSurface(_, _))
            .WillByDefault(DoAll(SetArgPointee<1>(&backBuffer), Return(DD_OK)));
        ON_CALL(directDraw4, CreateClipper(_, _, _))
            .WillByDefault(DoAll(SetArgPointee<1>(&clipper), Return(DD_OK)));
        // Only the hardware device id offers formats; enumeration for any other device id falls to
        // the default action and calls the callback zero times.
        ON_CALL(direct3D, EnumZBufferFormats(IID_IDirect3DHALDevice, _, _))
            .WillByDefault(OfferFormats({DepthFormat()}));
        ON_CALL(direct3D, CreateDevice(_, _, _, _))
            .WillByDefault(DoAll(SetArgPointee<2>(&device), Return(D3D_OK)));
        ON_CALL(direct3D, CreateViewport(_, _))
            .WillByDefault(DoAll(SetArgPointee<0>(&viewport), Return(D3D_OK)));
        // Hands back the same direct3D, so code that goes from the device to Direct3D reaches the
        // mock that created the device.
        ON_CALL(device, GetDirect3D(_))
            .WillByDefault(DoAll(SetArgPointee<0>(&direct3D), Return(D3D_OK)));
        ON_CALL(direct3D, CreateMaterial(_, _))
            .WillByDefault(DoAll(SetArgPointee<0>(&material), Return(D3D_OK)));
        ON_CALL(direct3D, CreateLight(_, _))
            .WillByDefault(DoAll(SetArgPointee<0>(&light), Return(D3D_OK)));
    }
};

// Makes DirectDrawCreate hand out `directDraw` (and check its arguments) while alive.
class InstalledDirectDraw {
  public:
    // The factory lambda captures nothing, so it reads the object through the static `installed`;
    // the most recent construction decides what every DirectDrawCreate call returns.
    explicit InstalledDirectDraw(IDirectDraw* directDraw) {
        installed = directDraw;
        aseview::directx::SetDirectDrawFactoryForTesting(
            [](GUID* driver, LPDIRECTDRAW* result, LPUNKNOWN outer) -> HRESULT {
                EXPECT_EQ(driver, nullptr);  // the active display driver
                EXPECT_EQ(outer, nullptr);
                *result = installed;
                // A null `installed` still writes null to *result but reports
                // DDERR_NODIRECTDRAWHW, as when no DirectDraw object can be created.
                return installed != nullptr ? DD_OK : DDERR_NODIRECTDRAWHW;
            });
    }
    // Removes the seam and clears the pointer, so a later test neither reaches this test's fakes
    // nor finds the lambda installed.
    ~InstalledDirectDraw() {
        aseview::directx::SetDirectDrawFactoryForTesting(nullptr);
        installed = nullptr;
    }
    // Copying is deleted because a copy's destructor would remove the seam while the original is
    // still in use.
    InstalledDirectDraw(const InstalledDirectDraw&) = delete;
    InstalledDirectDraw& operator=(const InstalledDirectDraw&) = delete;

  private:
    static inline IDirectDraw* installed = nullptr;
};

}  // namespace frame_fakes
