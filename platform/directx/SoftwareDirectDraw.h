// The software DirectDraw object: one object exposing IDirectDraw, IDirectDraw4 and IDirect3D3
// with one reference count. Exclusive mode opens the display.
#pragma once

#include "platform/directx/DirectX.h"
#include "platform/directx/RefCounted.h"

namespace aseview::directx {

class SoftwareDirectDraw final : public RefCounted<IDirectDraw, IDirectDraw4, IDirect3D3> {
  public:
    HRESULT QueryInterface(REFIID iid, void** object) override;

    // IDirectDraw4
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate,
                           DWORD flags) override;
    HRESULT CreateSurface(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE4* surface,
                          LPUNKNOWN outer) override;
    HRESULT CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, LPUNKNOWN outer) override;

    // IDirect3D3
    HRESULT EnumZBufferFormats(REFCLSID device, LPD3DENUMPIXELFORMATSCALLBACK callback,
                               LPVOID context) override;
    HRESULT CreateDevice(REFCLSID device, LPDIRECTDRAWSURFACE4 renderTarget,
                         LPDIRECT3DDEVICE3* result, LPUNKNOWN outer) override;
    HRESULT CreateViewport(LPDIRECT3DVIEWPORT3* viewport, LPUNKNOWN outer) override;
    HRESULT CreateMaterial(LPDIRECT3DMATERIAL3* material, LPUNKNOWN outer) override;
    HRESULT CreateLight(LPDIRECT3DLIGHT* light, LPUNKNOWN outer) override;

  private:
    ~SoftwareDirectDraw() override = default;

    bool exclusive_ = false;  // exclusive full-screen mode with an open display
};

}  // namespace aseview::directx
