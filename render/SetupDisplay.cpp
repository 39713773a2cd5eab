// Display and device set-up: exclusive 640 x 480 x 16, a flipping primary with one back buffer,
// an off-screen render target with a Z-buffer, the hardware device or else the RGB device.
#include "render/SetupDisplay.h"

#include "render/GraphicsDevice.h"

#include <cstring>

DDPIXELFORMAT ZBufferFormat{};

HRESULT ZBufferFormatCallback(LPDDPIXELFORMAT format, LPVOID context) {
    if (format->dwFlags != DDPF_ZBUFFER) return D3DENUMRET_OK;  // stencil or other extras
    std::memcpy(context, format, sizeof(DDPIXELFORMAT));
    return D3DENUMRET_CANCEL;
}

namespace {

// A call that hands out an object failed if it reports failure or hands out nothing; later
// steps call into that object, so set-up cannot go on without it. The object is taken by
// reference so that it is read after the call has filled it in.
template <typename Interface> bool Missing(HRESULT result, Interface* const& object) {
    return FAILED(result) || object == nullptr;
}

D3DVIEWPORT2 ViewportData() {
    D3DVIEWPORT2 data{};
    data.dwSize = sizeof(D3DVIEWPORT2);
    data.dwX = 0;
    data.dwY = 0;
    data.dwWidth = DisplayWidth;
    data.dwHeight = DisplayHeight;
    data.dvClipX = -1.0f;
    data.dvClipY = 1.0f;
    data.dvClipWidth = 2.0f;
    data.dvClipHeight = 2.0f;
    data.dvMinZ = 0.0f;
    data.dvMaxZ = 1.0f;
    return data;
}

// White diffuse and ambient with a grey glow: what lighting uses until the first frame loads
// an object's own material into the shared one.
D3DMATERIAL InitialMaterial() {
    D3DMATERIAL data{};
    data.dwSize = sizeof(D3DMATERIAL);
    data.diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    data.ambient = {1.0f, 1.0f, 1.0f, 0.0f};
    data.specular = {0.0f, 0.0f, 0.0f, 0.0f};
    data.emissive = {0.5f, 0.5f, 0.5f, 0.0f};
    data.power = 0.0f;
    return data;
}

// A white parallel-point light above the origin: it shines straight down.
D3DLIGHT LightData() {
    D3DLIGHT data{};
    data.dwSize = sizeof(D3DLIGHT);
    data.dltType = D3DLIGHT_PARALLELPOINT;
    data.dcvColor = {1.0f, 1.0f, 1.0f, 0.0f};
    data.dvPosition = {0.0f, 10.0f, 0.0f};
    data.dvDirection = {0.0f, 0.0f, 0.0f};
    data.dvAttenuation0 = 1.0f;
    return data;
}

void SetRenderStates(IDirect3DDevice3* device) {
    device->SetRenderState(D3DRENDERSTATE_ZENABLE, 1);
    device->SetRenderState(D3DRENDERSTATE_TEXTUREPERSPECTIVE, 1);
    device->SetRenderState(D3DRENDERSTATE_TEXTUREADDRESS, D3DTADDRESS_CLAMP);
    device->SetRenderState(D3DRENDERSTATE_DITHERENABLE, 1);
    device->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, 1);
    device->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
}

// World stays the identity (objects turn by rewriting their vertices); the camera sits 120
// units behind the origin looking along +z; the projection has its near plane at depth 1 and
// no far plane, so view depth z maps to 1 - 1/z.
void SetTransforms(IDirect3DDevice3* device) {
    D3DMATRIX world{};
    world._11 = world._22 = world._33 = world._44 = 1.0f;
    D3DMATRIX view = world;
    view._43 = 120.0f;
    D3DMATRIX projection{};
    projection._11 = 2.5f;
    projection._22 = 2.5f;
    projection._33 = 1.0f;
    projection._34 = 1.0f;
    projection._43 = -1.0f;
    projection._44 = 0.0f;
    device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    device->SetTransform(D3DTRANSFORMSTATE_VIEW, &view);
    device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
}

}  // namespace

HRESULT SetupDisplay(HWND window) {
    GraphicsDeviceObjects& gd = GraphicsDevice;
    ZBufferFormat = DDPIXELFORMAT{};

    if (Missing(DirectDrawCreate(nullptr, &gd.directDraw, nullptr), gd.directDraw)) return E_FAIL;
    if (Missing(gd.directDraw->QueryInterface(IID_IDirectDraw4,
                                              reinterpret_cast<void**>(&gd.directDraw4)),
                gd.directDraw4)) {
        return E_FAIL;
    }
    // Without the screen there is nothing to show: this is how "no display" ends the program.
    if (FAILED(gd.directDraw4->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE)))
        return E_FAIL;
    if (FAILED(gd.directDraw4->SetDisplayMode(DisplayWidth, DisplayHeight, DisplayBitDepth, 0, 0)))
        return E_FAIL;

    // One description, cleared once; each later surface changes only the fields it needs.
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof(DDSURFACEDESC2);
    description.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    description.dwBackBufferCount = 1;
    description.ddsCaps.dwCaps =
        DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    if (Missing(gd.directDraw4->CreateSurface(&description, &gd.primarySurface, nullptr),
                gd.primarySurface)) {
        return E_FAIL;
    }

    DDSCAPS2 backBufferCaps{};
    backBufferCaps.dwCaps = DDSCAPS_BACKBUFFER;
    if (Missing(gd.primarySurface->GetAttachedSurface(&backBufferCaps, &gd.backBuffer),
                gd.backBuffer)) {
        return E_FAIL;
    }

    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    description.dwHeight = DisplayHeight;
    description.dwWidth = DisplayWidth;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
    if (Missing(gd.directDraw4->CreateSurface(&description, &gd.renderTarget, nullptr),
                gd.renderTarget)) {
        return E_FAIL;
    }

    IDirectDrawClipper* clipper = nullptr;
    if (Missing(gd.directDraw4->CreateClipper(0, &clipper, nullptr), clipper)) return E_FAIL;
    clipper->SetHWnd(0, window);
    gd.primarySurface->SetClipper(clipper);
    clipper->Release();  // the primary surface holds it from here on

    if (Missing(
            gd.directDraw4->QueryInterface(IID_IDirect3D3, reinterpret_cast<void**>(&gd.direct3D)),
            gd.direct3D)) {
        return E_FAIL;
    }

    // The RGB device's formats are asked for only when the hardware enumeration itself fails,
    // not when it succeeds without a usable format.
    const HRESULT hardwareEnumeration = gd.direct3D->EnumZBufferFormats(
        IID_IDirect3DHALDevice, ZBufferFormatCallback, &ZBufferFormat);
    if (FAILED(hardwareEnumeration)) {
        gd.direct3D->EnumZBufferFormats(IID_IDirect3DRGBDevice, ZBufferFormatCallback,
                                        &ZBufferFormat);
    }
    if (ZBufferFormat.dwSize != sizeof(DDPIXELFORMAT)) return E_FAIL;

    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    description.dwHeight = DisplayHeight;
    description.dwWidth = DisplayWidth;
    description.ddpfPixelFormat = ZBufferFormat;
    description.ddsCaps.dwCaps =
        DDSCAPS_ZBUFFER |
        (FAILED(hardwareEnumeration) ? DDSCAPS_SYSTEMMEMORY : DDSCAPS_VIDEOMEMORY);
    if (Missing(gd.directDraw4->CreateSurface(&description, &gd.zBuffer, nullptr), gd.zBuffer))
        return E_FAIL;
    gd.renderTarget->AddAttachedSurface(gd.zBuffer);

    // The hardware device whenever it can be made, whatever the enumeration found.
    HRESULT deviceCreation =
        gd.direct3D->CreateDevice(IID_IDirect3DHALDevice, gd.renderTarget, &gd.device, nullptr);
    if (FAILED(deviceCreation)) {
        deviceCreation =
            gd.direct3D->CreateDevice(IID_IDirect3DRGBDevice, gd.renderTarget, &gd.device, nullptr);
    }
    if (Missing(deviceCreation, gd.device)) return E_FAIL;

    if (Missing(gd.direct3D->CreateViewport(&gd.viewport, nullptr), gd.viewport)) return E_FAIL;
    gd.device->AddViewport(gd.viewport);
    D3DVIEWPORT2 viewportData = ViewportData();
    gd.viewport->SetViewport2(&viewportData);
    gd.device->SetCurrentViewport(gd.viewport);

    // The device's own Direct3D object is the same as direct3D, which keeps it alive after the
    // extra reference that GetDirect3D handed out is given back.
    IDirect3D3* deviceDirect3D = nullptr;
    if (Missing(gd.device->GetDirect3D(&deviceDirect3D), deviceDirect3D)) return E_FAIL;
    deviceDirect3D->Release();

    if (Missing(deviceDirect3D->CreateMaterial(&gd.sharedMaterial, nullptr), gd.sharedMaterial))
        return E_FAIL;
    D3DMATERIAL materialData = InitialMaterial();
    gd.sharedMaterial->SetMaterial(&materialData);
    D3DMATERIALHANDLE materialHandle = 0;
    gd.sharedMaterial->GetHandle(gd.device, &materialHandle);
    gd.device->SetLightState(D3DLIGHTSTATE_MATERIAL, materialHandle);

    if (Missing(gd.direct3D->CreateLight(&gd.light, nullptr), gd.light)) return E_FAIL;
    D3DLIGHT lightData = LightData();
    gd.light->SetLight(&lightData);
    gd.viewport->AddLight(gd.light);

    SetRenderStates(gd.device);
    SetTransforms(gd.device);
    return S_OK;
}
