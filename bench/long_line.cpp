// Reading time of files that are one huge line: a 1, 10 and 100 MB first line, and files of
// nothing but CR bytes. A steady time per megabyte shows that long lines cost linear time.
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string LongLineScene(int64_t megabytes) {
    std::string text = "*3DSMAX_ASCIIEXPORT\t200 ";
    for (int64_t i = 0; i < (megabytes << 20) / 8; ++i)
        text += "1234567 ";
    return text + "\r\n*COMMENT \"long\"\r\n";
}

void Read(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        ResetScene();
        benchmark::DoNotOptimize(LoadSceneFromMemory(text.data(), text.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["time_per_MB"] = benchmark::Counter(
        static_cast<double>(text.size()) / (1 << 20),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    ResetScene();
}

void OneLongLine(benchmark::State& state) {
    Read(state, LongLineScene(state.range(0)));
}
BENCHMARK(OneLongLine)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void OnlyCarriageReturns(benchmark::State& state) {
    Read(state, std::string(static_cast<size_t>(state.range(0)) << 20, '\r'));
}
BENCHMARK(OnlyCarriageReturns)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
