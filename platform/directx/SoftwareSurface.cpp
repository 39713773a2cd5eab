// Software surface methods: each checks its arguments and hands the work to the device
// core's PixelBuffer or to the GDI and display layers.
#include "platform/directx/SoftwareSurface.h"

#include "platform/display/Display.h"
#include "platform/win32/SurfaceDC.h"

namespace aseview::directx {

SoftwareSurface::SoftwareSurface(SurfaceKind kind, DWORD caps, int width, int height)
    : kind_(kind), caps_(caps),
      memory_(width, height, kind == SurfaceKind::Depth ? uint16_t{0xFFFF} : uint16_t{0}) {}

SoftwareSurface::~SoftwareSurface() {
    if (dc_ != nullptr) gdi::DeleteSurfaceDC(dc_);
    if (backBuffer_ != nullptr) backBuffer_->Release();
    if (depth_ != nullptr) depth_->Release();
    if (clipper_ != nullptr) clipper_->Release();
}

void SoftwareSurface::AttachBackBuffer(SoftwareSurface* backBuffer) {
    backBuffer->AddRef();
    if (backBuffer_ != nullptr) backBuffer_->Release();
    backBuffer_ = backBuffer;
}

HRESULT SoftwareSurface::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_INVALIDARG;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirectDrawSurface4) {
        return HandOut(static_cast<IDirectDrawSurface4*>(this), object);
    }
    return E_NOINTERFACE;
}

HRESULT SoftwareSurface::GetAttachedSurface(LPDDSCAPS2 caps, LPDIRECTDRAWSURFACE4* surface) {
    if (caps == nullptr || surface == nullptr) return DDERR_INVALIDPARAMS;
    *surface = nullptr;
    SoftwareSurface* found = nullptr;
    if (caps->dwCaps == DDSCAPS_BACKBUFFER) found = backBuffer_;
    if (caps->dwCaps == DDSCAPS_ZBUFFER) found = depth_;
    if (found == nullptr) return DDERR_NOTFOUND;
    found->AddRef();
    *surface = found;
    return DD_OK;
}

HRESULT SoftwareSurface::AddAttachedSurface(LPDIRECTDRAWSURFACE4 surface) {
    SoftwareSurface* depth = ImplementationOf<SoftwareSurface>(surface);
    if (depth == nullptr || depth == this) return DDERR_INVALIDPARAMS;
    // Only a depth buffer of the same size attaches, to a surface that is not one itself.
    if (depth->kind_ != SurfaceKind::Depth || kind_ == SurfaceKind::Depth) {
        return DDERR_UNSUPPORTED;
    }
    if (depth->memory_.Width() != memory_.Width() || depth->memory_.Height() != memory_.Height() ||
        depth_ != nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    depth->AddRef();
    depth_ = depth;
    return DD_OK;
}

HRESULT SoftwareSurface::SetClipper(LPDIRECTDRAWCLIPPER clipper) {
    if (clipper != nullptr) clipper->AddRef();
    if (clipper_ != nullptr) clipper_->Release();
    clipper_ = clipper;
    return DD_OK;
}

HRESULT SoftwareSurface::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE4 source, LPRECT sourceRect,
                                 DWORD flags) {
    SoftwareSurface* from = ImplementationOf<SoftwareSurface>(source);
    if (from == nullptr) return DDERR_INVALIDPARAMS;
    // Colour keys are not supported; waiting is what every copy does anyway.
    if ((flags & ~DDBLTFAST_WAIT) != 0) return DDERR_UNSUPPORTED;
    if (from->kind_ == SurfaceKind::Depth || kind_ == SurfaceKind::Depth) return DDERR_UNSUPPORTED;
    device::PixelRect rect = from->memory_.Bounds();
    if (sourceRect != nullptr) {
        rect = {sourceRect->left, sourceRect->top, sourceRect->right, sourceRect->bottom};
    }
    // A copy never clips: it lands wholly inside this surface or fails untouched.
    if (x > static_cast<DWORD>(memory_.Width()) || y > static_cast<DWORD>(memory_.Height())) {
        return DDERR_INVALIDPARAMS;
    }
    if (!device::CopyRect(memory_, static_cast<int>(x), static_cast<int>(y), from->memory_, rect)) {
        return DDERR_INVALIDPARAMS;
    }
    return DD_OK;
}

HRESULT SoftwareSurface::GetDC(HDC* dc) {
    if (dc == nullptr) return DDERR_INVALIDPARAMS;
    *dc = nullptr;
    if (kind_ == SurfaceKind::Depth) return DDERR_UNSUPPORTED;
    if (dc_ != nullptr) return DDERR_DCALREADYCREATED;
    dc_ = gdi::CreateSurfaceDC(memory_.Data(), memory_.Width(), memory_.Height(), memory_.Pitch());
    if (dc_ == nullptr) return DDERR_GENERIC;
    *dc = dc_;
    return DD_OK;
}

HRESULT SoftwareSurface::ReleaseDC(HDC dc) {
    if (dc == nullptr || dc != dc_) return DDERR_INVALIDPARAMS;
    gdi::DeleteSurfaceDC(dc_);
    dc_ = nullptr;
    return DD_OK;
}

HRESULT SoftwareSurface::Flip(LPDIRECTDRAWSURFACE4 target, DWORD /*flags*/) {
    if (kind_ != SurfaceKind::Primary || backBuffer_ == nullptr) return DDERR_UNSUPPORTED;
    if (target != nullptr && ImplementationOf<SoftwareSurface>(target) != backBuffer_) {
        return DDERR_INVALIDPARAMS;
    }
    // A lent device context points into the memory that would move.
    if (dc_ != nullptr || backBuffer_->dc_ != nullptr) return DDERR_SURFACEBUSY;
    memory_.SwapMemory(backBuffer_->memory_);
    // Asked afresh each time: the display may have been closed since the chain was made.
    display::Display* display = display::CurrentDisplay();
    if (display != nullptr) display->Present(memory_.Data(), memory_.Pitch());
    return DD_OK;
}

}  // namespace aseview::directx
