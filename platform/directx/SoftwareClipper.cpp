// Software clipper methods: binding to a window (flags must be zero) and nothing else.
// The clip list would come from the window, which always covers the whole picture.
#include "platform/directx/SoftwareClipper.h"

namespace aseview::directx {

HRESULT SoftwareClipper::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_INVALIDARG;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirectDrawClipper) {
        return HandOut(static_cast<IDirectDrawClipper*>(this), object);
    }
    return E_NOINTERFACE;
}

HRESULT SoftwareClipper::SetHWnd(DWORD flags, HWND window) {
    if (flags != 0) return DDERR_INVALIDPARAMS;
    window_ = window;
    return DD_OK;
}

}  // namespace aseview::directx
