// DirectDrawCreate: the software DirectDraw object for the active display (null GUID), or what
// a test installed through SetDirectDrawFactoryForTesting.
#include "platform/directx/DirectDrawFactory.h"
#include "platform/directx/SoftwareDirectDraw.h"

namespace aseview::directx {
namespace {

DirectDrawFactory installedFactory = nullptr;

}  // namespace

void SetDirectDrawFactoryForTesting(DirectDrawFactory factory) {
    installedFactory = factory;
}

}  // namespace aseview::directx

HRESULT DirectDrawCreate(GUID* driver, LPDIRECTDRAW* directDraw, LPUNKNOWN outer) {
    using aseview::directx::installedFactory;
    if (installedFactory != nullptr) return installedFactory(driver, directDraw, outer);
    if (directDraw == nullptr) return DDERR_INVALIDPARAMS;
    *directDraw = nullptr;
    // Only the active display driver exists, and objects are never aggregated.
    if (driver != nullptr || outer != nullptr) return DDERR_INVALIDPARAMS;
    *directDraw = new aseview::directx::SoftwareDirectDraw();
    return DD_OK;
}
