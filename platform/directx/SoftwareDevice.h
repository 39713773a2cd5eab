// The software Direct3D device on one render target: it keeps the render, light and
// transform state and draws indexed line lists through the device core's LineListDrawer.
#pragma once

#include "platform/device/LineListDrawer.h"
#include "platform/device/Matrix.h"
#include "platform/directx/DirectX.h"
#include "platform/directx/RefCounted.h"

#include <vector>

namespace aseview::directx {

class SoftwareMaterial;
class SoftwareSurface;
class SoftwareViewport;

class SoftwareDevice final : public RefCounted<IDirect3DDevice3> {
  public:
    // Takes a reference to `direct3D` (for GetDirect3D) and to `renderTarget`.
    SoftwareDevice(IDirect3D3* direct3D, SoftwareSurface* renderTarget);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT AddViewport(LPDIRECT3DVIEWPORT3 viewport) override;
    HRESULT SetCurrentViewport(LPDIRECT3DVIEWPORT3 viewport) override;
    HRESULT GetDirect3D(LPDIRECT3D3* direct3D) override;
    HRESULT SetLightState(D3DLIGHTSTATETYPE state, DWORD value) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, LPD3DMATRIX matrix) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, LPVOID vertices,
                                 DWORD vertexCount, LPWORD indices, DWORD indexCount,
                                 DWORD flags) override;

    SoftwareSurface& RenderTarget() const { return *renderTarget_; }
    // A clear of the render target starts a frame: its draws will follow shortly, so the
    // drawer's helper is woken now, and stays awake until the scene ends.
    void ExpectDraws() { drawer_.KeepHelperAwake(true); }

  private:
    ~SoftwareDevice() override;

    IDirect3D3* direct3D_;
    SoftwareSurface* renderTarget_;
    std::vector<SoftwareViewport*> viewports_;  // one reference each
    SoftwareViewport* currentViewport_ = nullptr;
    SoftwareMaterial* material_ = nullptr;  // the light-state material; one reference held
    D3DCOLOR ambientLight_ = 0;
    device::Matrix4 world_;
    device::Matrix4 view_;
    device::Matrix4 projection_;
    bool depthEnabled_;
    bool dither_ = false;
    bool specular_ = false;
    bool flatShading_ = false;
    bool inScene_ = false;
    device::LineListDrawer drawer_;
};

}  // namespace aseview::directx
