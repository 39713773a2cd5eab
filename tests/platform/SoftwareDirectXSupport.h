// Shared set-up for the tests of the software DirectX objects: the program's own set-up
// sequence on the headless display, and helpers to draw lines and read pixels back.
#pragma once

#include "platform/device/LineRasterizer.h"
#include "platform/directx/DirectX.h"
#include "platform/directx/SoftwareSurface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace aseview::testing {

// Any non-null window will do: the software device only checks that there is one.
inline HWND TestWindow() {
    static int window;
    return reinterpret_cast<HWND>(&window);
}

inline D3DMATRIX Identity() {
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

inline D3DMATERIAL EmissiveMaterial(float r, float g, float b) {
    D3DMATERIAL material{};
    material.dwSize = sizeof(D3DMATERIAL);
    material.emissive = {r, g, b, 0.0f};
    return material;
}

inline HRESULT KeepFirstPlainDepthFormat(LPDDPIXELFORMAT format, LPVOID context) {
    if (format->dwFlags != DDPF_ZBUFFER) return D3DENUMRET_OK;
    *static_cast<DDPIXELFORMAT*>(context) = *format;
    return D3DENUMRET_CANCEL;
}

// The objects of a complete set-up, made the way the program makes them: exclusive
// 640 x 480 x 16, a flipping chain, a render target with a depth buffer, the RGB device, one
// viewport, one light, one shared material, dithering off so colours compare exactly.
class SoftwareDirectXTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("ASEVIEW_HEADLESS", "1", 1);
        ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
        ASSERT_EQ(directDraw->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&dd)),
                  DD_OK);
        ASSERT_EQ(dd->SetCooperativeLevel(TestWindow(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
        ASSERT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);

        DDSURFACEDESC2 description{};
        description.dwSize = sizeof(description);
        description.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        description.dwBackBufferCount = 1;
        description.ddsCaps.dwCaps =
            DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
        ASSERT_EQ(dd->CreateSurface(&description, &primary, nullptr), DD_OK);
        DDSCAPS2 backCaps{DDSCAPS_BACKBUFFER, 0, 0, 0};
        ASSERT_EQ(primary->GetAttachedSurface(&backCaps, &backBuffer), DD_OK);

        description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        description.dwWidth = 640;
        description.dwHeight = 480;
        description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
        ASSERT_EQ(dd->CreateSurface(&description, &renderTarget, nullptr), DD_OK);

        ASSERT_EQ(dd->QueryInterface(IID_IDirect3D3, reinterpret_cast<void**>(&d3d)), DD_OK);
        DDPIXELFORMAT depthFormat{};
        ASSERT_EQ(d3d->EnumZBufferFormats(IID_IDirect3DRGBDevice, KeepFirstPlainDepthFormat,
                                          &depthFormat),
                  D3D_OK);
        description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        description.ddpfPixelFormat = depthFormat;
        description.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
        ASSERT_EQ(dd->CreateSurface(&description, &zBuffer, nullptr), DD_OK);
        ASSERT_EQ(renderTarget->AddAttachedSurface(zBuffer), DD_OK);

        ASSERT_EQ(d3d->CreateDevice(IID_IDirect3DRGBDevice, renderTarget, &device, nullptr),
                  D3D_OK);
        ASSERT_EQ(d3d->CreateViewport(&viewport, nullptr), D3D_OK);
        ASSERT_EQ(device->AddViewport(viewport), D3D_OK);
        D3DVIEWPORT2 area{
            sizeof(D3DVIEWPORT2), 0, 0, 640, 480, -1.0f, 1.0f, 2.0f, 2.0f, 0.0f, 1.0f};
        ASSERT_EQ(viewport->SetViewport2(&area), D3D_OK);
        ASSERT_EQ(device->SetCurrentViewport(viewport), D3D_OK);

        ASSERT_EQ(d3d->CreateMaterial(&material, nullptr), D3D_OK);
        D3DMATERIAL black = EmissiveMaterial(0, 0, 0);  // lines show on white
        ASSERT_EQ(material->SetMaterial(&black), D3D_OK);
        D3DMATERIALHANDLE handle = 0;
        ASSERT_EQ(material->GetHandle(device, &handle), D3D_OK);
        ASSERT_EQ(device->SetLightState(D3DLIGHTSTATE_MATERIAL, handle), D3D_OK);

        ASSERT_EQ(d3d->CreateLight(&light, nullptr), D3D_OK);
        D3DLIGHT lightData{};
        lightData.dwSize = sizeof(D3DLIGHT);
        lightData.dltType = D3DLIGHT_PARALLELPOINT;
        lightData.dcvColor = {1, 1, 1, 0};
        lightData.dvPosition = {0, 10, 0};
        lightData.dvAttenuation0 = 1.0f;
        ASSERT_EQ(light->SetLight(&lightData), D3D_OK);
        ASSERT_EQ(viewport->AddLight(light), D3D_OK);

        ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_ZENABLE, 1), D3D_OK);
        ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, 1), D3D_OK);
        ASSERT_EQ(device->SetRenderState(D3DRENDERSTATE_DITHERENABLE, 0), D3D_OK);
        UseIdentityTransforms();
        ClearToWhite();
    }

    void TearDown() override {
        // Every object made above, last first; each Release must find a live object.
        IUnknown* objects[] = {light,        material,   viewport, device, zBuffer,   d3d,
                               renderTarget, backBuffer, primary,  dd,     directDraw};
        for (IUnknown* object : objects) {
            if (object != nullptr) object->Release();
        }
    }

    // Clip space equals model space: x and y -1..1 across the screen, depth = z.
    void UseIdentityTransforms() {
        D3DMATRIX identity = Identity();
        ASSERT_EQ(device->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity), D3D_OK);
        ASSERT_EQ(device->SetTransform(D3DTRANSFORMSTATE_VIEW, &identity), D3D_OK);
        ASSERT_EQ(device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &identity), D3D_OK);
    }

    // The camera of the program: the world origin 120 units ahead, x and y scaled by 2.5.
    void UseProgramTransforms() {
        D3DMATRIX world = Identity();
        D3DMATRIX view = Identity();
        view._43 = 120.0f;
        D3DMATRIX projection{};
        projection._11 = projection._22 = 2.5f;
        projection._33 = projection._34 = 1.0f;
        projection._43 = -1.0f;
        ASSERT_EQ(device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world), D3D_OK);
        ASSERT_EQ(device->SetTransform(D3DTRANSFORMSTATE_VIEW, &view), D3D_OK);
        ASSERT_EQ(device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection), D3D_OK);
    }

    void ClearToWhite() {
        D3DRECT all{0, 0, 640, 480};
        ASSERT_EQ(
            viewport->Clear2(1, &all, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00FFFFFFu, 1.0f, 0),
            D3D_OK);
    }

    void SetMaterialValues(const D3DMATERIAL& values) {
        D3DMATERIAL copy = values;
        ASSERT_EQ(material->SetMaterial(&copy), D3D_OK);
    }

    // Draws one segment from a to b (normals pointing up) as a two-index line list.
    HRESULT DrawSegment(D3DVECTOR a, D3DVECTOR b) {
        D3DVERTEX vertices[2] = {{a.x, a.y, a.z, 0, 1, 0, 0, 0}, {b.x, b.y, b.z, 0, 1, 0, 0, 0}};
        WORD indices[2] = {0, 1};
        if (device->BeginScene() != D3D_OK) return DDERR_GENERIC;
        const HRESULT result =
            device->DrawIndexedPrimitive(D3DPT_LINELIST, D3DFVF_VERTEX, vertices, 2, indices, 2, 0);
        device->EndScene();
        return result;
    }

    static directx::SoftwareSurface& Surface(IDirectDrawSurface4* surface) {
        return *dynamic_cast<directx::SoftwareSurface*>(surface);
    }
    uint16_t Pixel(int x, int y) { return Surface(renderTarget).Memory().At(x, y); }
    uint16_t Depth(int x, int y) { return Surface(zBuffer).Memory().At(x, y); }

    // Where the render target is not white.
    std::vector<std::pair<int, int>> DrawnPixels() {
        std::vector<std::pair<int, int>> drawn;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (Pixel(x, y) != 0xFFFF) drawn.emplace_back(x, y);
            }
        }
        return drawn;
    }

    IDirectDraw* directDraw = nullptr;
    IDirectDraw4* dd = nullptr;
    IDirectDrawSurface4* primary = nullptr;
    IDirectDrawSurface4* backBuffer = nullptr;
    IDirectDrawSurface4* renderTarget = nullptr;
    IDirectDrawSurface4* zBuffer = nullptr;
    IDirect3D3* d3d = nullptr;
    IDirect3DDevice3* device = nullptr;
    IDirect3DViewport3* viewport = nullptr;
    IDirect3DMaterial3* material = nullptr;
    IDirect3DLight* light = nullptr;
};

}  // namespace aseview::testing
