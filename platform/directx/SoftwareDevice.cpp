// Software device methods: state setters check and store; DrawIndexedPrimitive gathers the
// state into the core's DrawSettings and draws without allocating.
#include "platform/directx/SoftwareDevice.h"

#include "platform/directx/SoftwareMaterial.h"
#include "platform/directx/SoftwareSurface.h"
#include "platform/directx/SoftwareViewport.h"

#include <algorithm>
#include <cstring>

namespace aseview::directx {
namespace {

// Copies the caller's matrix byte for byte; the static_assert stops the build if the two layouts
// ever differ in size, so the copy cannot overrun either side.
device::Matrix4 ToMatrix(const D3DMATRIX& source) {
    device::Matrix4 matrix{};
    static_assert(sizeof(matrix.m) == sizeof(D3DMATRIX));
    std::memcpy(matrix.m, &source, sizeof(D3DMATRIX));  // both are 16 floats in row order
    return matrix;
}

device::Colour ToColour(const D3DCOLORVALUE& value) {
    return {value.r, value.g, value.b};
}

// Red comes from bits 16 to 23, green from bits 8 to 15 and blue from the low byte, each scaled to
// 0..1; the top byte is dropped. For example, 0x00FF8000 gives red 1.0, green 128/255 (about
// 0.502) and blue 0.
device::Colour ToColour(D3DCOLOR value) {
    return {static_cast<float>((value >> 16) & 0xFFu) / 255.0f,
            static_cast<float>((value >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(value & 0xFFu) / 255.0f};
}

// The braces fill MaterialColours in its member order, so diffuse, ambient, specular, emissive and
// power must stay in that order there.
device::MaterialColours ToMaterial(const D3DMATERIAL& data) {
    return {ToColour(data.diffuse), ToColour(data.ambient), ToColour(data.specular),
            ToColour(data.emissive), data.power};
}

}  // namespace

// Depth testing is decided only here and by D3DRENDERSTATE_ZENABLE, so a depth buffer attached
// after creation is used only once ZENABLE turns it on.
SoftwareDevice::SoftwareDevice(IDirect3D3* direct3D, SoftwareSurface* renderTarget)
    : direct3D_(direct3D), renderTarget_(renderTarget), world_(device::IdentityMatrix()),
      view_(device::IdentityMatrix()), projection_(device::IdentityMatrix()),
      // Depth testing starts on when the target has a depth buffer at creation.
      depthEnabled_(renderTarget->AttachedDepth() != nullptr) {
    direct3D_->AddRef();
    renderTarget_->AddRef();
}

SoftwareDevice::~SoftwareDevice() {
    // Each viewport is detached before its reference is dropped, so a viewport that outlives this
    // device no longer points at it and can be added to another device.
    for (SoftwareViewport* viewport : viewports_) {
        viewport->SetDevice(nullptr);
        viewport->Release();
    }
    if (material_ != nullptr) material_->Release();
    renderTarget_->Release();
    direct3D_->Release();
}

HRESULT SoftwareDevice::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_INVALIDARG;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDirect3DDevice3) {
        return HandOut(static_cast<IDirect3DDevice3*>(this), object);
    }
    return E_NOINTERFACE;
}

// A viewport belongs to at most one device: once added, its Device() is set, so adding it again
// here or to another device fails. The reference taken here is held until the device is destroyed.
HRESULT SoftwareDevice::AddViewport(LPDIRECT3DVIEWPORT3 viewport) {
    SoftwareViewport* added = ImplementationOf<SoftwareViewport>(viewport);
    if (added == nullptr || added->Device() != nullptr) return DDERR_INVALIDPARAMS;
    added->AddRef();
    viewports_.push_back(added);
    added->SetDevice(this);
    return D3D_OK;
}

HRESULT SoftwareDevice::SetCurrentViewport(LPDIRECT3DVIEWPORT3 viewport) {
    SoftwareViewport* chosen = ImplementationOf<SoftwareViewport>(viewport);
    // Only a viewport already added to this device can be made current; no extra reference is
    // taken because viewports_ already holds one.
    if (chosen == nullptr || chosen->Device() != this) return DDERR_INVALIDPARAMS;
    currentViewport_ = chosen;
    return D3D_OK;
}

HRESULT SoftwareDevice::GetDirect3D(LPDIRECT3D3* direct3D) {
    if (direct3D == nullptr) return DDERR_INVALIDPARAMS;
    direct3D_->AddRef();
    *direct3D = direct3D_;
    return D3D_OK;
}

HRESULT SoftwareDevice::SetLightState(D3DLIGHTSTATETYPE state, DWORD value) {
    switch (state) {
    case D3DLIGHTSTATE_MATERIAL: {
        SoftwareMaterial* chosen = nullptr;
        if (value != 0) {  // handle 0 selects no material, which turns lighting off
            chosen = SoftwareMaterial::FromHandle(value);
            if (chosen == nullptr) return DDERR_INVALIDPARAMS;
            // The new material gains its reference before the old one loses its own, so selecting
            // the same handle again cannot drop its count to zero. An unknown handle leaves the
            // current material in place.
            chosen->AddRef();
        }
        if (material_ != nullptr) material_->Release();
        material_ = chosen;
        return D3D_OK;
    }
    case D3DLIGHTSTATE_AMBIENT:
        ambientLight_ = value;
        return D3D_OK;
    }
    return DDERR_INVALIDPARAMS;
}

HRESULT SoftwareDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    switch (state) {
    case D3DRENDERSTATE_ZENABLE:
        depthEnabled_ = value != 0;
        return D3D_OK;
    case D3DRENDERSTATE_DITHERENABLE:
        dither_ = value != 0;
        return D3D_OK;
    case D3DRENDERSTATE_SPECULARENABLE:
        specular_ = value != 0;
        return D3D_OK;
    case D3DRENDERSTATE_SHADEMODE:
        // Only flat and Gouraud shading are accepted; any other mode fails and leaves the current
        // mode unchanged.
        if (value != D3DSHADE_FLAT && value != D3DSHADE_GOURAUD) return DDERR_INVALIDPARAMS;
        flatShading_ = value == D3DSHADE_FLAT;
        return D3D_OK;
    case D3DRENDERSTATE_TEXTUREADDRESS:
    case D3DRENDERSTATE_TEXTUREPERSPECTIVE:
        return D3D_OK;  // lines carry no texture, so texture states change nothing
    }
    return DDERR_INVALIDPARAMS;
}

HRESULT SoftwareDevice::SetTransform(D3DTRANSFORMSTATETYPE state, LPD3DMATRIX matrix) {
    if (matrix == nullptr) return DDERR_INVALIDPARAMS;
    switch (state) {
    case D3DTRANSFORMSTATE_WORLD:
        world_ = ToMatrix(*matrix);
        return D3D_OK;
    case D3DTRANSFORMSTATE_VIEW:
        view_ = ToMatrix(*matrix);
        return D3D_OK;
    case D3DTRANSFORMSTATE_PROJECTION:
        projection_ = ToMatrix(*matrix);
        return D3D_OK;
    }
    return DDERR_INVALIDPARAMS;
}

HRESULT SoftwareDevice::BeginScene() {
    // Scenes do not nest. The drawer's helper stays awake from here until EndScene.
    if (inScene_) return D3DERR_SCENE_IN_SCENE;
    inScene_ = true;
    drawer_.KeepHelperAwake(true);
    return D3D_OK;
}

HRESULT SoftwareDevice::EndScene() {
    if (!inScene_) return D3DERR_SCENE_NOT_IN_SCENE;
    inScene_ = false;
    drawer_.KeepHelperAwake(false);
    return D3D_OK;
}

HRESULT SoftwareDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat,
                                             LPVOID vertices, DWORD vertexCount, LPWORD indices,
                                             DWORD indexCount, DWORD /*flags*/) {
    // Format and pointer errors are checked before the primitive type, so a wrong vertex format
    // reports invalid parameters even for an unsupported type.
    if (vertexFormat != D3DFVF_VERTEX) return DDERR_INVALIDPARAMS;
    if ((vertexCount > 0 && vertices == nullptr) || (indexCount > 0 && indices == nullptr)) {
        return DDERR_INVALIDPARAMS;
    }
    if (type != D3DPT_LINELIST) return DDERR_UNSUPPORTED;
    if (!inScene_) return D3DERR_SCENE_NOT_IN_SCENE;
    if (currentViewport_ == nullptr || !currentViewport_->IsSet()) return DDERR_GENERIC;

    device::DrawSettings settings{};
    // The three matrices are combined once per draw rather than once per vertex.
    settings.worldViewProjection = device::Multiply(device::Multiply(world_, view_), projection_);
    settings.viewport = currentViewport_->Area();
    settings.lit = material_ != nullptr;
    if (settings.lit) {
        // A fixed stack array of MaxLights keeps the draw free of allocation; CollectLights
        // returns how many entries it filled.
        device::LightSource lights[device::MaxLights];
        const int lightCount = currentViewport_->CollectLights(lights);
        // The material record is read now, so a SetMaterial between draws takes effect at the next
        // draw.
        settings.lighting =
            device::PrepareLighting(ToMaterial(material_->Data()), ToColour(ambientLight_), lights,
                                    lightCount, world_, view_, specular_);
    }
    settings.dither = dither_;
    settings.flatShading = flatShading_;

    device::PixelBuffer& pixels = renderTarget_->Memory();
    // The depth buffer is looked up at each draw, so one attached after creation is used. With
    // ZENABLE off or no buffer attached, the depth pointer stays null.
    SoftwareSurface* depth = depthEnabled_ ? renderTarget_->AttachedDepth() : nullptr;
    const device::Viewport& area = settings.viewport;
    device::RasterTarget target{};
    target.pixels = pixels.Data();
    target.depth = depth != nullptr ? depth->Memory().Data() : nullptr;  // same size and layout
    target.pitch = pixels.Pitch();
    // The viewport's pixels that exist on the target (the depth buffer has the same size).
    target.left = std::min(area.x, pixels.Width());
    // For example, on a 640-wide target a viewport with x 600 and width 100 gives left 600 and
    // right 640. A viewport with x 700 gives left and right both 640, an empty span.
    target.top = std::min(area.y, pixels.Height());
    target.right = std::min(area.x + area.width, pixels.Width());
    target.bottom = std::min(area.y + area.height, pixels.Height());

    // These asserts let the caller's D3DVERTEX array be read in place as ModelVertex without
    // copying.
    static_assert(sizeof(device::ModelVertex) == sizeof(D3DVERTEX));
    static_assert(offsetof(D3DVERTEX, nx) == offsetof(device::ModelVertex, nx));
    static_assert(offsetof(D3DVERTEX, tu) == offsetof(device::ModelVertex, tu));
    drawer_.Draw(settings, target, static_cast<const device::ModelVertex*>(vertices), vertexCount,
                 indices, indexCount);
    return D3D_OK;
}

}  // namespace aseview::directx
