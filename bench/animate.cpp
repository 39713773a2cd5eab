// AnimateObjects alone on the largest drawable scene: five objects of 3333 faces whose 9999
// vertices are all in use. Reports the time per turned vertex.
#include "render/Animation.h"
#include "render/RenderData.h"
#include "scene/SceneRecords.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int ObjectCount = 5;
constexpr uint16_t FaceCount = 3333;
// 3 x 3333 = 9999 vertices fit in uint16_t, and each face below takes three of its own, so every
// vertex is in use.
constexpr uint16_t VertexCount = 3 * FaceCount;

// Both resets come first, since the loop appends objects and bumps objectCount by hand rather than
// replacing what an earlier build left.
void BuildLargestDrawableScene() {
    ResetRenderData();
    ResetScene();
    for (int i = 0; i < ObjectCount; ++i) {
        GeomObject& object = TheScene.objects.emplace_back();
        ++TheScene.objectCount;
        object.numVertex = VertexCount;
        object.numFaces = FaceCount;
        object.vertices.emplace(VertexCount);
        for (uint16_t k = 0; k < VertexCount; ++k) {
            const float t = static_cast<float>(k) / VertexCount;
            (*object.vertices)[k] = {t, 1.0f - t, 0.5f * t};
        }
        object.faces.emplace(FaceCount);
        for (uint16_t j = 0; j < FaceCount; ++j) {
            // Face j takes vertices 3j to 3j+2, so the last face, j = 3332, uses 9996 to 9998; the
            // casts bring the int sums back to uint16_t.
            const auto first = static_cast<uint16_t>(3 * j);
            (*object.faces)[j] = {
                first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2), 0, 0, 0};
        }
        object.vertexNormals.emplace(3 * FaceCount);
    }
    BuildRenderObjects();
    BuildRenderData();
}

void AnimateLargestScene(benchmark::State& state) {
    BuildLargestDrawableScene();
    for (auto _ : state) {
        AnimateObjects();
        benchmark::ClobberMemory();
    }
    const double vertices = static_cast<double>(ObjectCount) * VertexCount;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(vertices));
    // Inverting the rate of 5 x 9999 = 49,995 vertices per iteration reports the time per vertex
    // instead of vertices per second.
    state.counters["ns_per_vertex"] = benchmark::Counter(
        vertices, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    ResetRenderData();
    ResetScene();
}
BENCHMARK(AnimateLargestScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
