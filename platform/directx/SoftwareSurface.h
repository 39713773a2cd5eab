// A software DirectDraw surface: RGB565 pixels or 16-bit depths in a PixelBuffer. A primary
// surface owns its back buffer and flips with it; any surface may hold a depth buffer and a
// clipper.
#pragma once

#include "platform/device/PixelBuffer.h"
#include "platform/directx/DirectX.h"
#include "platform/directx/RefCounted.h"

namespace aseview::directx {

enum class SurfaceKind { Primary, BackBuffer, OffScreen, Depth };

class SoftwareSurface final : public RefCounted<IDirectDrawSurface4> {
  public:
    // A primary surface shows its picture on the current display at each Flip.
    SoftwareSurface(SurfaceKind kind, DWORD caps, int width, int height);

    // Makes `backBuffer` this primary surface's back buffer, taking one reference to it.
    void AttachBackBuffer(SoftwareSurface* backBuffer);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT GetAttachedSurface(LPDDSCAPS2 caps, LPDIRECTDRAWSURFACE4* surface) override;
    HRESULT AddAttachedSurface(LPDIRECTDRAWSURFACE4 surface) override;
    HRESULT SetClipper(LPDIRECTDRAWCLIPPER clipper) override;
    HRESULT BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE4 source, LPRECT sourceRect,
                    DWORD flags) override;
    HRESULT GetDC(HDC* dc) override;
    HRESULT ReleaseDC(HDC dc) override;
    HRESULT Flip(LPDIRECTDRAWSURFACE4 target, DWORD flags) override;

    SurfaceKind Kind() const { return kind_; }
    DWORD Caps() const { return caps_; }
    device::PixelBuffer& Memory() { return memory_; }
    const device::PixelBuffer& Memory() const { return memory_; }
    // The depth buffer attached with AddAttachedSurface, or null.
    SoftwareSurface* AttachedDepth() const { return depth_; }

  private:
    ~SoftwareSurface() override;

    SurfaceKind kind_;
    DWORD caps_;
    device::PixelBuffer memory_;
    SoftwareSurface* backBuffer_ = nullptr;  // primary only; one reference held
    SoftwareSurface* depth_ = nullptr;       // one reference held
    IDirectDrawClipper* clipper_ = nullptr;  // one reference held
    HDC dc_ = nullptr;                       // the device context lent out by GetDC
};

}  // namespace aseview::directx
