// Software viewport methods. Clear2 cuts each rectangle to the viewport and fills the render
// target and its depth buffer through the device core; nothing is touched if it must fail.
#include "platform/directx/SoftwareViewport.h"

#include "platform/device/LineRasterizer.h"
#include "platform/device/Rgb565.h"
#include "platform/directx/SoftwareDevice.h"
#include "platform/directx/SoftwareLight.h"
#include "platform/directx/SoftwareSurface.h"

#include <cmath>

namespace aseview::directx {

// Releases the one reference AddLight took on each light; only the first lightCount_ slots of
// lights_ are filled.
SoftwareViewport::~SoftwareViewport() {
    for (int i = 0; i < lightCount_; ++i) {
        lights_[i]->Release();
    }
}

HRESULT SoftwareViewport::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_INVALIDARG;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirect3DViewport3) {
        return HandOut(static_cast<IDirect3DViewport3*>(this), object);
    }
    return E_NOINTERFACE;
}

HRESULT SoftwareViewport::SetViewport2(LPD3DVIEWPORT2 data) {
    if (data == nullptr || data->dwSize != sizeof(D3DVIEWPORT2)) return DDERR_INVALIDPARAMS;
    // With dwX and dwWidth each at most 65536, a sum such as x + width is at most 131072, so the
    // int casts below and the right edge Clear2 computes stay well inside int.
    constexpr DWORD largest = 1u << 16;  // far beyond any surface; keeps the sums in range
    if (data->dwWidth == 0 || data->dwHeight == 0 || data->dwX > largest || data->dwY > largest ||
        data->dwWidth > largest || data->dwHeight > largest) {
        return DDERR_INVALIDPARAMS;
    }
    const float clip[6] = {data->dvClipX,      data->dvClipY, data->dvClipWidth,
                           data->dvClipHeight, data->dvMinZ,  data->dvMaxZ};
    // Checked one by one because an infinite dvClipX, dvClipY or Z value would pass the
    // comparisons that follow.
    for (float value : clip) {
        if (!std::isfinite(value)) return DDERR_INVALIDPARAMS;
    }
    // Zero or negative clip sizes are refused, and so is an empty depth range such as dvMinZ =
    // dvMaxZ = 1.
    if (!(data->dvClipWidth > 0.0f) || !(data->dvClipHeight > 0.0f) ||
        !(data->dvMaxZ > data->dvMinZ)) {
        return DDERR_INVALIDPARAMS;
    }
    // Written only after every check has passed, so a refused call keeps the previous viewport and
    // set_ unchanged.
    area_ = {static_cast<int>(data->dwX),
             static_cast<int>(data->dwY),
             static_cast<int>(data->dwWidth),
             static_cast<int>(data->dwHeight),
             data->dvClipX,
             data->dvClipY,
             data->dvClipWidth,
             data->dvClipHeight,
             data->dvMinZ,
             data->dvMaxZ};
    set_ = true;
    return D3D_OK;
}

HRESULT SoftwareViewport::AddLight(LPDIRECT3DLIGHT light) {
    SoftwareLight* added = ImplementationOf<SoftwareLight>(light);
    if (added == nullptr) return DDERR_INVALIDPARAMS;
    // The duplicate check runs before the capacity check, so adding a light already present
    // returns DDERR_INVALIDPARAMS even when the list is full.
    for (int i = 0; i < lightCount_; ++i) {
        if (lights_[i] == added) return DDERR_INVALIDPARAMS;
    }
    if (lightCount_ == device::MaxLights) return DDERR_UNSUPPORTED;
    // The reference is taken only once the light is certain to be stored; the destructor gives it
    // back.
    added->AddRef();
    lights_[lightCount_++] = added;
    return D3D_OK;
}

// `out` needs room for lightCount_ entries. Lights not yet set are skipped, so the count can be
// smaller, and the order of addition is kept. Every light type other than directional becomes
// ParallelPoint.
int SoftwareViewport::CollectLights(device::LightSource* out) const {
    int count = 0;
    for (int i = 0; i < lightCount_; ++i) {
        if (!lights_[i]->IsSet()) continue;
        const D3DLIGHT& data = lights_[i]->Data();
        out[count++] = {data.dltType == D3DLIGHT_DIRECTIONAL ? device::LightKind::Directional
                                                             : device::LightKind::ParallelPoint,
                        {data.dcvColor.r, data.dcvColor.g, data.dcvColor.b},
                        {data.dvPosition.x, data.dvPosition.y, data.dvPosition.z},
                        {data.dvDirection.x, data.dvDirection.y, data.dvDirection.z}};
    }
    return count;
}

HRESULT SoftwareViewport::Clear2(DWORD count, LPD3DRECT rects, DWORD flags, D3DCOLOR color,
                                 D3DVALUE z, DWORD /*stencil*/) {
    if (device_ == nullptr) return DDERR_GENERIC;  // not added to a device yet
    // Zero rectangles with a null pointer is accepted and clears nothing.
    if (count > 0 && rects == nullptr) return DDERR_INVALIDPARAMS;
    SoftwareSurface& target = device_->RenderTarget();
    SoftwareSurface* depth = target.AttachedDepth();
    // All refusals come before any write, so a failing call leaves the target and depth buffer
    // untouched.
    if ((flags & D3DCLEAR_ZBUFFER) != 0 && depth == nullptr) return DDERR_INVALIDPARAMS;
    // The viewport as left, top, right, bottom: x 10 with width 100 gives left 10 and right 110.
    const device::PixelRect area{area_.x, area_.y, area_.x + area_.width, area_.y + area_.height};
    const uint16_t pixel = device::PackColourValue(color);
    const uint16_t stored = device::DepthToStored(z);
    if ((flags & D3DCLEAR_TARGET) != 0) device_->ExpectDraws();
    // The stencil value is ignored; only the target and depth buffer are filled.
    for (DWORD i = 0; i < count; ++i) {
        const device::PixelRect rect =
            device::Intersect({rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2}, area);
        if ((flags & D3DCLEAR_TARGET) != 0) device::FillRect(target.Memory(), rect, pixel);
        if ((flags & D3DCLEAR_ZBUFFER) != 0) device::FillRect(depth->Memory(), rect, stored);
    }
    return D3D_OK;
}

}  // namespace aseview::directx
