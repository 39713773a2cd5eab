// DirectDraw methods of the software DirectDraw object: exclusive mode opens the display, the
// one display mode is 640 x 480 x 16, and surface descriptions are checked before any is made.
#include "platform/directx/SoftwareDirectDraw.h"

#include "platform/directx/SoftwareClipper.h"
#include "platform/directx/SoftwareSurface.h"
#include "platform/display/Display.h"

#include <cstdio>

namespace aseview::directx {
namespace {

constexpr DWORD DisplayModeWidth = display::PictureWidth;
constexpr DWORD DisplayModeHeight = display::PictureHeight;
constexpr DWORD DisplayModeBits = 16;
constexpr DWORD LargestSurfaceSide = 4096;  // bounds the memory one description can ask for

bool HasSize(const DDSURFACEDESC2& description) {
    constexpr DWORD sizeFlags = DDSD_WIDTH | DDSD_HEIGHT;
    return (description.dwFlags & sizeFlags) == sizeFlags && description.dwWidth > 0 &&
           description.dwHeight > 0 && description.dwWidth <= LargestSurfaceSide &&
           description.dwHeight <= LargestSurfaceSide;
}

// The only colour format is the primary's RGB565; a description may restate it.
bool IsRgb565(const DDPIXELFORMAT& format) {
    return format.dwSize == sizeof(DDPIXELFORMAT) && (format.dwFlags & DDPF_RGB) != 0 &&
           format.dwBitCount == 16;
}

// Any 16-bit depth format offered by the enumeration; a stencil part goes unused.
bool IsDepthFormat(const DDPIXELFORMAT& format) {
    return format.dwSize == sizeof(DDPIXELFORMAT) && (format.dwFlags & DDPF_ZBUFFER) != 0 &&
           format.dwBitCount == 16;
}

}  // namespace

HRESULT SoftwareDirectDraw::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_INVALIDARG;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirectDraw) {
        return HandOut(static_cast<IDirectDraw*>(this), object);
    }
    if (iid == IID_IDirectDraw4) return HandOut(static_cast<IDirectDraw4*>(this), object);
    if (iid == IID_IDirect3D3) return HandOut(static_cast<IDirect3D3*>(this), object);
    return E_NOINTERFACE;
}

HRESULT SoftwareDirectDraw::SetCooperativeLevel(HWND window, DWORD flags) {
    constexpr DWORD exclusiveFullScreen = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE;
    if (flags == DDSCL_NORMAL) {
        exclusive_ = false;
        return DD_OK;
    }
    // Full screen and exclusive only come together, and only for a window.
    if (flags != exclusiveFullScreen || window == nullptr) return DDERR_INVALIDPARAMS;
    // The window system's window stands for the program's window and carries its title.
    char title[256];
    if (GetWindowTextA(window, title, sizeof title) == 0)
        std::snprintf(title, sizeof title, "aseview");
    if (display::OpenDisplay(title) == nullptr) return DDERR_NODIRECTDRAWHW;
    exclusive_ = true;
    return DD_OK;
}

HRESULT SoftwareDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel,
                                           DWORD refreshRate, DWORD flags) {
    if (!exclusive_) return DDERR_NOEXCLUSIVEMODE;
    if (flags != 0) return DDERR_INVALIDPARAMS;
    if (width != DisplayModeWidth || height != DisplayModeHeight ||
        bitsPerPixel != DisplayModeBits || refreshRate != 0) {
        return DDERR_UNSUPPORTED;
    }
    return DD_OK;
}

HRESULT SoftwareDirectDraw::CreateSurface(LPDDSURFACEDESC2 description,
                                          LPDIRECTDRAWSURFACE4* surface, LPUNKNOWN outer) {
    if (surface == nullptr) return DDERR_INVALIDPARAMS;
    *surface = nullptr;
    if (description == nullptr || description->dwSize != sizeof(DDSURFACEDESC2) ||
        outer != nullptr || (description->dwFlags & DDSD_CAPS) == 0) {
        return DDERR_INVALIDPARAMS;
    }
    const DDSURFACEDESC2& d = *description;
    const DWORD caps = d.ddsCaps.dwCaps;
    const bool givesFormat = (d.dwFlags & DDSD_PIXELFORMAT) != 0;

    if ((caps & DDSCAPS_PRIMARYSURFACE) != 0) {
        // The one primary layout: a flipping chain of the front buffer and one back buffer.
        constexpr DWORD chain = DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        if ((caps & chain) != chain || (d.dwFlags & DDSD_BACKBUFFERCOUNT) == 0 ||
            (caps & (DDSCAPS_ZBUFFER | DDSCAPS_OFFSCREENPLAIN)) != 0) {
            return DDERR_INVALIDPARAMS;
        }
        if (d.dwBackBufferCount != 1) return DDERR_UNSUPPORTED;
        if (!exclusive_) return DDERR_NOEXCLUSIVEMODE;
        const int width = static_cast<int>(DisplayModeWidth);
        const int height = static_cast<int>(DisplayModeHeight);
        const DWORD chainCaps = caps & ~DDSCAPS_PRIMARYSURFACE;
        auto* front =
            new SoftwareSurface(SurfaceKind::Primary, caps | DDSCAPS_FRONTBUFFER, width, height);
        auto* back = new SoftwareSurface(SurfaceKind::BackBuffer, chainCaps | DDSCAPS_BACKBUFFER,
                                         width, height);
        front->AttachBackBuffer(back);
        back->Release();  // the front buffer holds the chain's reference
        *surface = front;
        return DD_OK;
    }
    if (!HasSize(d)) return DDERR_INVALIDPARAMS;
    const int width = static_cast<int>(d.dwWidth);
    const int height = static_cast<int>(d.dwHeight);
    if ((caps & DDSCAPS_ZBUFFER) != 0) {
        if (!givesFormat || !IsDepthFormat(d.ddpfPixelFormat)) return DDERR_INVALIDPARAMS;
        *surface = new SoftwareSurface(SurfaceKind::Depth, caps, width, height);
        return DD_OK;
    }
    if ((caps & (DDSCAPS_FLIP | DDSCAPS_BACKBUFFER | DDSCAPS_FRONTBUFFER)) != 0) {
        return DDERR_INVALIDPARAMS;
    }
    if (givesFormat && !IsRgb565(d.ddpfPixelFormat)) return DDERR_UNSUPPORTED;
    *surface = new SoftwareSurface(SurfaceKind::OffScreen, caps, width, height);
    return DD_OK;
}

HRESULT SoftwareDirectDraw::CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper,
                                          LPUNKNOWN outer) {
    if (clipper == nullptr) return DDERR_INVALIDPARAMS;
    *clipper = nullptr;
    if (flags != 0 || outer != nullptr) return DDERR_INVALIDPARAMS;
    *clipper = new SoftwareClipper();
    return DD_OK;
}

}  // namespace aseview::directx
