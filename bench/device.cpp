// Frames per second of the software device on the largest drawable scene: clear, five objects
// of 3333 faces drawn as line lists (about 25,000 segments), copy and flip to the headless display.
#include "platform/device/LineListDrawer.h"
#include "platform/device/PixelBuffer.h"
#include "platform/directx/DirectX.h"
#include "render/GraphicsDevice.h"
#include "render/SetupDisplay.h"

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

// The program's own set-up on the headless software device.
bool SetUp() {
    setenv("ASEVIEW_HEADLESS", "1", 1);
    static int window;  // the software device only checks that there is a window
    return SetupDisplay(reinterpret_cast<HWND>(&window)) == S_OK;
}

void ClearDrawCopyFlip(benchmark::State& state) {
    if (!SetUp()) {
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
        GraphicsDevice.viewport->Clear2(1, &all, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00FFFFFFu,
                                        1.0f, 0);
        GraphicsDevice.device->BeginScene();
        for (BenchObject& object : objects) {
            GraphicsDevice.sharedMaterial->SetMaterial(&object.material);
            GraphicsDevice.device->DrawIndexedPrimitive(D3DPT_LINELIST, D3DFVF_VERTEX,
                                                        object.vertices.data(), VertexCount,
                                                        object.indices.data(), VertexCount, 0);
        }
        GraphicsDevice.device->EndScene();
        GraphicsDevice.backBuffer->BltFast(0, 0, GraphicsDevice.renderTarget, nullptr,
                                           DDBLTFAST_WAIT);
        GraphicsDevice.primarySurface->Flip(nullptr, DDFLIP_WAIT);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["segments_per_frame"] = ObjectCount * (VertexCount / 2);
}
// Wall-clock time: the device's helper thread draws part of each frame, and the CPU time of
// this thread alone would leave its share out.
BENCHMARK(ClearDrawCopyFlip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same frame without the draws: what clearing, copying and flipping alone cost.
void ClearCopyFlip(benchmark::State& state) {
    if (!SetUp()) {
        state.SkipWithError("the software device could not be set up");
        return;
    }
    for (auto _ : state) {
        D3DRECT all{0, 0, 640, 480};
        GraphicsDevice.viewport->Clear2(1, &all, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00FFFFFFu,
                                        1.0f, 0);
        GraphicsDevice.device->BeginScene();
        GraphicsDevice.device->EndScene();
        GraphicsDevice.backBuffer->BltFast(0, 0, GraphicsDevice.renderTarget, nullptr,
                                           DDBLTFAST_WAIT);
        GraphicsDevice.primarySurface->Flip(nullptr, DDFLIP_WAIT);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ClearCopyFlip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The device core alone on the same five objects, drawn by one thread (argument 0) or shared
// with the helper thread (1): the depth clear and the five line lists, nothing else.
void DrawLineLists(benchmark::State& state) {
    using namespace aseview::device;
    const bool shared = state.range(0) != 0;
    const float centres[ObjectCount][2] = {{0, 0}, {-25, 15}, {25, 15}, {-25, -15}, {25, -15}};
    std::vector<BenchObject> objects;
    std::vector<DrawSettings> settings(ObjectCount);
    // World units straight to clip space: the view is 96 x 72 units, depth 0..1 over +-50.
    Matrix4 toClip = IdentityMatrix();
    toClip.m[0][0] = 1.0f / 48.0f;
    toClip.m[1][1] = 1.0f / 36.0f;
    toClip.m[2][2] = 1.0f / 100.0f;
    toClip.m[3][2] = 0.5f;
    const LightSource light{LightKind::ParallelPoint, {1, 1, 1}, {0, 10, 0}, {0, 0, 0}};
    for (int i = 0; i < ObjectCount; ++i) {
        objects.push_back(MakeSphere(centres[i][0], centres[i][1], 15.0f, 0.2f * i));
        const D3DMATERIAL& m = objects.back().material;
        const MaterialColours material{{m.diffuse.r, m.diffuse.g, m.diffuse.b},
                                       {0, 0, 0},
                                       {m.specular.r, m.specular.g, m.specular.b},
                                       {m.emissive.r, m.emissive.g, m.emissive.b},
                                       m.power};
        settings[i].worldViewProjection = toClip;
        settings[i].viewport = {0, 0, 640, 480, -1.0f, 1.0f, 2.0f, 2.0f, 0.0f, 1.0f};
        settings[i].lit = true;
        settings[i].lighting = PrepareLighting(material, {0, 0, 0}, &light, 1, IdentityMatrix(),
                                               IdentityMatrix(), true);
    }
    PixelBuffer pixels(640, 480, 0xFFFF), depth(640, 480, 0xFFFF);
    const RasterTarget target{pixels.Data(), depth.Data(), pixels.Pitch(), 0, 0, 640, 480};
    LineListDrawer drawer(shared);
    for (auto _ : state) {
        FillRect(depth, depth.Bounds(), 0xFFFF);
        for (int i = 0; i < ObjectCount; ++i) {
            const BenchObject& object = objects[i];
            drawer.Draw(settings[i], target,
                        reinterpret_cast<const ModelVertex*>(object.vertices.data()), VertexCount,
                        object.indices.data(), VertexCount);
        }
        benchmark::ClobberMemory();
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DrawLineLists)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
