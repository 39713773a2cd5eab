// Test seam: DirectDrawCreate hands out whatever the installed factory makes. Tests install a
// recording fake; nullptr restores the software device.
#pragma once

#include "platform/directx/DirectX.h"

namespace aseview::directx {

using DirectDrawFactory = HRESULT (*)(GUID* driver, LPDIRECTDRAW* directDraw, LPUNKNOWN outer);
void SetDirectDrawFactoryForTesting(DirectDrawFactory factory);

}  // namespace aseview::directx
