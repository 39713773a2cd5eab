// Frames per second of the software device on the largest drawable scene: clear, five objects
// of 3333 faces drawn as line lists (about 25,000 segments), copy and flip to the headless display.
#include "platform/directx/DirectX.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int ObjectCount = 5;
constexpr int FaceCount = 3333;
constexpr int VertexCount = 3 * FaceCount;

// One object: a sphere of faces in grid order (neighbouring faces follow each other, as in
// exported meshes), every face with its own three vertices and outward normals.
struct BenchObject {
    std::vector<D3DVERTEX> vertices;
    std::vector<WORD> indices;
    D3DMATERIAL material;
};

BenchObject MakeSphere(float centreX, float centreY, float radius, float red) {
    constexpr int rings = 34;
    constexpr int segments = 50;  // rings x segments x 2 >= FaceCount
    const auto point = [&](int ring, int segment) {
        const float theta = 3.14159265f * static_cast<float>(ring) / rings;
        const float phi = 6.2831853f * static_cast<float>(segment) / segments;
        const float nx = std::sin(theta) * std::cos(phi);
        const float ny = std::cos(theta);
        const float nz = std::sin(theta) * std::sin(phi);
        return D3DVERTEX{
            centreX + radius * nx, centreY + radius * ny, radius * nz, nx, ny, nz, 0, 0};
    };
    BenchObject object{};
    for (int ring = 0; ring < rings && object.vertices.size() < VertexCount; ++ring) {
        for (int segment = 0; segment < segments && object.vertices.size() < VertexCount;
             ++segment) {
            const D3DVERTEX a = point(ring, segment), b = point(ring + 1, segment),
                            c = point(ring + 1, segment + 1), d = point(ring, segment + 1);
            for (const D3DVERTEX& v : {a, b, c})
                object.vertices.push_back(v);
            if (object.vertices.size() < VertexCount) {
                for (const D3DVERTEX& v : {a, c, d})
                    object.vertices.push_back(v);
            }
        }
    }
    for (int i = 0; i < VertexCount; ++i)
        object.indices.push_back(static_cast<WORD>(i));
    object.material.dwSize = sizeof(D3DMATERIAL);
    object.material.diffuse = {red, 0.4f, 0.6f, 0.0f};
    object.material.specular = {0.9f, 0.9f, 0.9f, 0.0f};
    object.material.emissive = {0.3f, 0.3f, 0.3f, 0.0f};
    object.material.power = 10.0f;
    return object;
}

// The program's set-up sequence on the software device (results checked only as far as the
// benchmark needs them).
struct Device {
    IDirectDraw4* dd = nullptr;
    IDirectDrawSurface4* primary = nullptr;
    IDirectDrawSurface4* backBuffer = nullptr;
    IDirectDrawSurface4* renderTarget = nullptr;
    IDirect3DDevice3* device = nullptr;
    IDirect3DViewport3* viewport = nullptr;
    IDirect3DMaterial3* material = nullptr;
};

HRESULT KeepPlainDepth(LPDDPIXELFORMAT format, LPVOID context) {
    if (format->dwFlags != DDPF_ZBUFFER) return D3DENUMRET_OK;
    *static_cast<DDPIXELFORMAT*>(context) = *format;
    return D3DENUMRET_CANCEL;
}

bool SetUp(Device& d) {
    setenv("ASEVIEW_HEADLESS", "1", 1);
    static int window;
    IDirectDraw* directDraw = nullptr;
    if (DirectDrawCreate(nullptr, &directDraw, nullptr) != DD_OK) return false;
    directDraw->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&d.dd));
    if (d.dd->SetCooperativeLevel(reinterpret_cast<HWND>(&window),
                                  DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE) != DD_OK) {
        return false;
    }
    d.dd->SetDisplayMode(640, 480, 16, 0, 0);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps =
        DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    d.dd->CreateSurface(&desc, &d.primary, nullptr);
    DDSCAPS2 backCaps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    d.primary->GetAttachedSurface(&backCaps, &d.backBuffer);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = 640;
    desc.dwHeight = 480;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
    d.dd->CreateSurface(&desc, &d.renderTarget, nullptr);
    IDirect3D3* d3d = nullptr;
    d.dd->QueryInterface(IID_IDirect3D3, reinterpret_cast<void**>(&d3d));
    DDPIXELFORMAT depthFormat{};
    d3d->EnumZBufferFormats(IID_IDirect3DRGBDevice, KeepPlainDepth, &depthFormat);
    desc.dwFlags |= DDSD_PIXELFORMAT;
    desc.ddpfPixelFormat = depthFormat;
    desc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface4* zBuffer = nullptr;
    d.dd->CreateSurface(&desc, &zBuffer, nullptr);
    d.renderTarget->AddAttachedSurface(zBuffer);
    if (d3d->CreateDevice(IID_IDirect3DRGBDevice, d.renderTarget, &d.device, nullptr) != D3D_OK) {
        return false;
    }
    d3d->CreateViewport(&d.viewport, nullptr);
    d.device->AddViewport(d.viewport);
    D3DVIEWPORT2 area{sizeof(D3DVIEWPORT2), 0, 0, 640, 480, -1.0f, 1.0f, 2.0f, 2.0f, 0.0f, 1.0f};
    d.viewport->SetViewport2(&area);
    d.device->SetCurrentViewport(d.viewport);
    d3d->CreateMaterial(&d.material, nullptr);
    D3DMATERIALHANDLE handle = 0;
    d.material->GetHandle(d.device, &handle);
    d.device->SetLightState(D3DLIGHTSTATE_MATERIAL, handle);
    IDirect3DLight* light = nullptr;
    d3d->CreateLight(&light, nullptr);
    D3DLIGHT lightData{};
    lightData.dwSize = sizeof(D3DLIGHT);
    lightData.dltType = D3DLIGHT_PARALLELPOINT;
    lightData.dcvColor = {1, 1, 1, 0};
    lightData.dvPosition = {0, 10, 0};
    lightData.dvAttenuation0 = 1.0f;
    light->SetLight(&lightData);
    d.viewport->AddLight(light);
    d.device->SetRenderState(D3DRENDERSTATE_ZENABLE, 1);
    d.device->SetRenderState(D3DRENDERSTATE_DITHERENABLE, 1);
    d.device->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, 1);
    d.device->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
    D3DMATRIX world{}, view{}, projection{};
    world._11 = world._22 = world._33 = world._44 = 1.0f;
    view = world;
    view._43 = 120.0f;
    projection._11 = projection._22 = 2.5f;
    projection._33 = projection._34 = 1.0f;
    projection._43 = -1.0f;
    d.device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    d.device->SetTransform(D3DTRANSFORMSTATE_VIEW, &view);
    d.device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
    return true;
}

void ClearDrawCopyFlip(benchmark::State& state) {
    Device d;
    if (!SetUp(d)) {
        state.SkipWithError("the software device could not be set up");
        return;
    }
    // The centre object and four around it, each about 100 pixels in radius.
    const float centres[ObjectCount][2] = {{0, 0}, {-25, 15}, {25, 15}, {-25, -15}, {25, -15}};
    std::vector<BenchObject> objects;
    for (int i = 0; i < ObjectCount; ++i) {
        objects.push_back(MakeSphere(centres[i][0], centres[i][1], 15.0f, 0.2f * i));
    }
    for (auto _ : state) {
        D3DRECT all{0, 0, 640, 480};
        d.viewport->Clear2(1, &all, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00FFFFFFu, 1.0f, 0);
        d.device->BeginScene();
        for (BenchObject& object : objects) {
            d.material->SetMaterial(&object.material);
            d.device->DrawIndexedPrimitive(D3DPT_LINELIST, D3DFVF_VERTEX, object.vertices.data(),
                                           VertexCount, object.indices.data(), VertexCount, 0);
        }
        d.device->EndScene();
        d.backBuffer->BltFast(0, 0, d.renderTarget, nullptr, DDBLTFAST_WAIT);
        d.primary->Flip(nullptr, DDFLIP_WAIT);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["segments_per_frame"] = ObjectCount * (VertexCount / 2);
}
BENCHMARK(ClearDrawCopyFlip)->Unit(benchmark::kMicrosecond);

// The same frame without the draws: what clearing, copying and flipping alone cost.
void ClearCopyFlip(benchmark::State& state) {
    Device d;
    if (!SetUp(d)) {
        state.SkipWithError("the software device could not be set up");
        return;
    }
    for (auto _ : state) {
        D3DRECT all{0, 0, 640, 480};
        d.viewport->Clear2(1, &all, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00FFFFFFu, 1.0f, 0);
        d.device->BeginScene();
        d.device->EndScene();
        d.backBuffer->BltFast(0, 0, d.renderTarget, nullptr, DDBLTFAST_WAIT);
        d.primary->Flip(nullptr, DDFLIP_WAIT);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ClearCopyFlip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
