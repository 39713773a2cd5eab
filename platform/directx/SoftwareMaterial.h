// The software material: a D3DMATERIAL record and a handle by which a device selects it for
// lighting. The record is read at each draw, so a later SetMaterial changes later draws.
#pragma once

#include "platform/directx/DirectX.h"
#include "platform/directx/RefCounted.h"

namespace aseview::directx {

class SoftwareMaterial final : public RefCounted<IDirect3DMaterial3> {
  public:
    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT SetMaterial(LPD3DMATERIAL data) override;
    HRESULT GetHandle(LPDIRECT3DDEVICE3 device, LPD3DMATERIALHANDLE handle) override;

    const D3DMATERIAL& Data() const { return data_; }

    // The live material that GetHandle gave `handle`, or null.
    static SoftwareMaterial* FromHandle(D3DMATERIALHANDLE handle);

  private:
    ~SoftwareMaterial() override;

    D3DMATERIAL data_{};  // all zero until SetMaterial: a new material has no colours
    D3DMATERIALHANDLE handle_ = 0;
};

}  // namespace aseview::directx
