// Direct3D methods of the software DirectDraw object. There is no hardware: the hardware
// device fails and the software RGB device serves, offering its depth formats in a fixed order.
#include "platform/directx/SoftwareDirectDraw.h"

#include "platform/directx/SoftwareDevice.h"
#include "platform/directx/SoftwareLight.h"
#include "platform/directx/SoftwareMaterial.h"
#include "platform/directx/SoftwareSurface.h"
#include "platform/directx/SoftwareViewport.h"

namespace aseview::directx {
namespace {

// Plain 16-bit depth first, then a format that also carries a stencil bit: a caller looking
// for exactly DDPF_ZBUFFER finds the first, one accepting stencil formats sees the second.
constexpr DDPIXELFORMAT DepthFormats[] = {
    {sizeof(DDPIXELFORMAT), DDPF_ZBUFFER, 0, 16, 0, 0xFFFFu, 0, 0},
    {sizeof(DDPIXELFORMAT), DDPF_ZBUFFER | DDPF_STENCILBUFFER, 0, 16, 1, 0x7FFFu, 0x8000u, 0},
};

template <class Object, class Interface> HRESULT CreateObject(Interface** result, LPUNKNOWN outer) {
    if (result == nullptr) return DDERR_INVALIDPARAMS;
    *result = nullptr;
    if (outer != nullptr) return DDERR_INVALIDPARAMS;  // no aggregation
    *result = new Object();
    return D3D_OK;
}

}  // namespace

HRESULT SoftwareDirectDraw::EnumZBufferFormats(REFCLSID device,
                                               LPD3DENUMPIXELFORMATSCALLBACK callback,
                                               LPVOID context) {
    if (device == IID_IDirect3DHALDevice) return D3DERR_NOHARDWARE;
    if (!(device == IID_IDirect3DRGBDevice) || callback == nullptr) return DDERR_INVALIDPARAMS;
    for (const DDPIXELFORMAT& offered : DepthFormats) {
        DDPIXELFORMAT copy = offered;  // the callback may write to what it is given
        if (callback(&copy, context) == D3DENUMRET_CANCEL) break;
    }
    return D3D_OK;
}

HRESULT SoftwareDirectDraw::CreateDevice(REFCLSID device, LPDIRECTDRAWSURFACE4 renderTarget,
                                         LPDIRECT3DDEVICE3* result, LPUNKNOWN outer) {
    if (result == nullptr) return DDERR_INVALIDPARAMS;
    *result = nullptr;
    if (device == IID_IDirect3DHALDevice) return D3DERR_NOHARDWARE;
    if (!(device == IID_IDirect3DRGBDevice) || outer != nullptr) return DDERR_INVALIDPARAMS;
    SoftwareSurface* target = ImplementationOf<SoftwareSurface>(renderTarget);
    if (target == nullptr || target->Kind() == SurfaceKind::Depth ||
        (target->Caps() & DDSCAPS_3DDEVICE) == 0) {
        return DDERR_INVALIDPARAMS;
    }
    *result = new SoftwareDevice(static_cast<IDirect3D3*>(this), target);
    return D3D_OK;
}

HRESULT SoftwareDirectDraw::CreateViewport(LPDIRECT3DVIEWPORT3* viewport, LPUNKNOWN outer) {
    return CreateObject<SoftwareViewport>(viewport, outer);
}

HRESULT SoftwareDirectDraw::CreateMaterial(LPDIRECT3DMATERIAL3* material, LPUNKNOWN outer) {
    return CreateObject<SoftwareMaterial>(material, outer);
}

HRESULT SoftwareDirectDraw::CreateLight(LPDIRECT3DLIGHT* light, LPUNKNOWN outer) {
    return CreateObject<SoftwareLight>(light, outer);
}

}  // namespace aseview::directx
