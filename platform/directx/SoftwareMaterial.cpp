// Software material methods and the handle table. Handles are never reused, so a stale
// handle finds nothing rather than another material.
#include "platform/directx/SoftwareMaterial.h"

#include <unordered_map>

namespace aseview::directx {
namespace {

std::unordered_map<D3DMATERIALHANDLE, SoftwareMaterial*>& HandleTable() {
    static std::unordered_map<D3DMATERIALHANDLE, SoftwareMaterial*> table;
    return table;
}

D3DMATERIALHANDLE nextHandle = 1;  // 0 means "no material"

}  // namespace

SoftwareMaterial::~SoftwareMaterial() {
    if (handle_ != 0) HandleTable().erase(handle_);
}

HRESULT SoftwareMaterial::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_INVALIDARG;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirect3DMaterial3) {
        return HandOut(static_cast<IDirect3DMaterial3*>(this), object);
    }
    return E_NOINTERFACE;
}

HRESULT SoftwareMaterial::SetMaterial(LPD3DMATERIAL data) {
    if (data == nullptr || data->dwSize != sizeof(D3DMATERIAL)) return DDERR_INVALIDPARAMS;
    data_ = *data;
    return D3D_OK;
}

HRESULT SoftwareMaterial::GetHandle(LPDIRECT3DDEVICE3 device, LPD3DMATERIALHANDLE handle) {
    if (device == nullptr || handle == nullptr) return DDERR_INVALIDPARAMS;
    if (handle_ == 0) {
        if (nextHandle == 0) return DDERR_GENERIC;  // every handle value has been used
        handle_ = nextHandle++;
        HandleTable().emplace(handle_, this);
    }
    *handle = handle_;
    return D3D_OK;
}

SoftwareMaterial* SoftwareMaterial::FromHandle(D3DMATERIALHANDLE handle) {
    const auto found = HandleTable().find(handle);
    return found == HandleTable().end() ? nullptr : found->second;
}

}  // namespace aseview::directx
