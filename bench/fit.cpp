// FitScene on a generated scene far beyond the render limits (faces per second), written as the
// viewer's wireframe of visible edges and as real triangles: the cost of finding the edges.
#include <benchmark/benchmark.h>

#include <string>

#include "fit/SceneFit.h"
#include "fit/SceneWriter.h"
#include "fit/TolerantReader.h"
#include "tools/lib/SceneGenerator.h"

namespace {

// Twelve knots of about 40,000 faces each, read once by the forgiving reader.
const LooseScene& LargeLooseScene() {
    static const LooseScene scene = [] {
        GeneratorOptions options;
        options.shapes = {ShapeKind::Knot};
        options.objectCount = 12;
        options.detail = 40;
        std::string text;
        WriteScene(GenerateScene(options), text);
        return ReadLooseScene(text.data(), text.size());
    }();
    return scene;
}

void BM_Fit(benchmark::State& state) {
    const LooseScene& in = LargeLooseScene();
    FitOptions options;
    options.center = true;
    options.scaleTo = 40;
    options.triangles = state.range(0) != 0;
    size_t faces = 0;
    for (auto _ : state) {
        Scene out;
        FitReport report;
        benchmark::DoNotOptimize(FitScene(in, options, out, report));
        faces = report.facesIn;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * faces));
    state.SetLabel(options.triangles ? "triangles" : "wireframe");
    state.counters["faces_in"] = static_cast<double>(faces);
}
BENCHMARK(BM_Fit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
