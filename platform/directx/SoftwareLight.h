// The software light: a D3DLIGHT record in its 76-byte form. Parallel-point and directional
// lights are supported; a light is active once it has been set.
#pragma once

#include "platform/directx/DirectX.h"
#include "platform/directx/RefCounted.h"

namespace aseview::directx {

class SoftwareLight final : public RefCounted<IDirect3DLight> {
  public:
    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT SetLight(LPD3DLIGHT data) override;

    bool IsSet() const { return set_; }
    const D3DLIGHT& Data() const { return data_; }

  private:
    ~SoftwareLight() override = default;

    D3DLIGHT data_{};
    bool set_ = false;
};

}  // namespace aseview::directx
