// Software light methods: the record is checked and kept; lighting reads it at each draw.
// Range and attenuation do not apply to the supported light types and are kept unread.
#include "platform/directx/SoftwareLight.h"

namespace aseview::directx {

HRESULT SoftwareLight::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_INVALIDARG;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirect3DLight) {
        return HandOut(static_cast<IDirect3DLight*>(this), object);
    }
    return E_NOINTERFACE;
}

HRESULT SoftwareLight::SetLight(LPD3DLIGHT data) {
    if (data == nullptr || data->dwSize != sizeof(D3DLIGHT)) return DDERR_INVALIDPARAMS;
    switch (data->dltType) {
    case D3DLIGHT_PARALLELPOINT:
    case D3DLIGHT_DIRECTIONAL:
        break;
    case D3DLIGHT_POINT:
    case D3DLIGHT_SPOT:
        return DDERR_UNSUPPORTED;
    default:
        return DDERR_INVALIDPARAMS;
    }
    data_ = *data;
    set_ = true;
    return D3D_OK;
}

}  // namespace aseview::directx
