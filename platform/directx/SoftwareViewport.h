// The software viewport: its D3DVIEWPORT2 rectangle and clip window, its lights, and the
// device it was added to (which owns it), through which Clear2 reaches the render target.
#pragma once

#include "platform/device/Lighting.h"
#include "platform/device/ViewportMapping.h"
#include "platform/directx/DirectX.h"
#include "platform/directx/RefCounted.h"

namespace aseview::directx {

class SoftwareDevice;
class SoftwareLight;

class SoftwareViewport final : public RefCounted<IDirect3DViewport3> {
  public:
    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT SetViewport2(LPD3DVIEWPORT2 data) override;
    HRESULT AddLight(LPDIRECT3DLIGHT light) override;
    HRESULT Clear2(DWORD count, LPD3DRECT rects, DWORD flags, D3DCOLOR color, D3DVALUE z,
                   DWORD stencil) override;

    // Set by the device in AddViewport, cleared when the device ends (no reference: the
    // device holds the viewport, not the other way round).
    SoftwareDevice* Device() const { return device_; }
    void SetDevice(SoftwareDevice* device) { device_ = device; }

    bool IsSet() const { return set_; }
    const device::Viewport& Area() const { return area_; }
    // Copies the lights that have been set, up to device::MaxLights; returns their number.
    int CollectLights(device::LightSource* out) const;

  private:
    ~SoftwareViewport() override;

    device::Viewport area_{};
    bool set_ = false;
    SoftwareDevice* device_ = nullptr;
    SoftwareLight* lights_[device::MaxLights] = {};  // one reference each
    int lightCount_ = 0;
};

}  // namespace aseview::directx
