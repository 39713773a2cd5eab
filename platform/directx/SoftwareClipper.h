// The software clipper: remembers the window it is bound to. Copies ignore clippers, since
// the only surface that holds one is the full-screen primary.
#pragma once

#include "platform/directx/DirectX.h"
#include "platform/directx/RefCounted.h"

namespace aseview::directx {

class SoftwareClipper final : public RefCounted<IDirectDrawClipper> {
  public:
    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT SetHWnd(DWORD flags, HWND window) override;

    HWND Window() const { return window_; }

  private:
    ~SoftwareClipper() override = default;

    HWND window_ = nullptr;
};

}  // namespace aseview::directx
