// LoadScene throughput on a generated ~100 MB scene (MB/s), its peak heap against the records it
// holds, and linear growth for long key tracks and many objects.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tools/lib/SceneGenerator.h"
#include "fit/SceneWriter.h"

// Heap accounting for the whole process: bytes live now and the highest mark since a reset.
namespace {
// Global counters shared by every thread's allocations: bytes held now, and the highest value
// liveBytes has reached since BM_LoadScene last set the mark.
std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

// Counts malloc_usable_size rather than `size`, so the same figure comes back off in
// CountedRelease and the two balance. The loop raises peakBytes only while `now` is higher; a
// failed exchange reloads `peak`, so it stops once any thread has stored a mark at least as high.
void* CountedAllocate(size_t size) {
    void* block = std::malloc(size);
    // A replacement operator new must throw rather than return null.
    if (block == nullptr) throw std::bad_alloc();
    const size_t now = liveBytes += malloc_usable_size(block);
    size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void CountedRelease(void* block) {
    if (block != nullptr) liveBytes -= malloc_usable_size(block);
    std::free(block);
}
}  // namespace

// The global forms, plain, array and sized delete, all go through the two counters, so every block
// taken through them is counted; the size handed to sized delete is ignored in favour of the
// usable size.
void* operator new(size_t size) {
    return CountedAllocate(size);
}
void* operator new[](size_t size) {
    return CountedAllocate(size);
}
void operator delete(void* block) noexcept {
    CountedRelease(block);
}
void operator delete[](void* block) noexcept {
    CountedRelease(block);
}
void operator delete(void* block, size_t) noexcept {
    CountedRelease(block);
}
void operator delete[](void* block, size_t) noexcept {
    CountedRelease(block);
}

namespace {

// The bytes the loaded records need: every element of every array, at its exact count.
size_t RecordBytes(const Scene& scene) {
    // Uses size(), not capacity(), so spare capacity is left out; peak_per_record then shows the
    // read's overhead, e.g. a 300 MB peak over 150 MB of records gives 2.
    size_t bytes = scene.objects.size() * sizeof(GeomObject);
    if (scene.materialList.materials) {
        bytes += scene.materialList.materials->size() * sizeof(MaterialRecord);
    }
    for (const GeomObject& o : scene.objects) {
        if (o.vertices) bytes += o.vertices->size() * sizeof(VertexPosition);
        if (o.faces) bytes += o.faces->size() * sizeof(MeshFace);
        if (o.faceNormals) bytes += o.faceNormals->size() * sizeof(NormalRecord);
        if (o.vertexNormals) bytes += o.vertexNormals->size() * sizeof(NormalRecord);
        if (o.posKeys) bytes += o.posKeys->size() * sizeof(PosKey);
        if (o.rotKeys) bytes += o.rotKeys->size() * sizeof(RotKey);
        if (o.scaleKeys) bytes += o.scaleKeys->size() * sizeof(ScaleKey);
    }
    return bytes;
}

// The generated file, written once per process and removed at exit.
struct BigSceneFile {
    std::string path;
    size_t bytes = 0;

    BigSceneFile() {
        // The process id in the name keeps two runs at once from writing the same file.
        path = "/tmp/aseview_bench_reader_" + std::to_string(getpid()) + ".ase";
        GeneratorOptions options;
        options.shapes = {ShapeKind::Sphere, ShapeKind::Torus, ShapeKind::Knot};
        options.detail = 180;
        options.animate = true;
        options.targetBytes = 100'000'000;
        // Aborts because no benchmark state exists yet to report the failure through.
        if (!WriteSceneFile(GenerateScene(options), path.c_str())) std::abort();
        struct stat status {};
        stat(path.c_str(), &status);
        bytes = static_cast<size_t>(status.st_size);
    }
    ~BigSceneFile() { std::remove(path.c_str()); }
};

// The static is built on the first call only, so the 100 MB file is generated once however many
// iterations run, and its destructor removes it at exit.
const BigSceneFile& BigScene() {
    static const BigSceneFile file;
    return file;
}

void BM_LoadScene(benchmark::State& state) {
    const BigSceneFile& file = BigScene();
    size_t peakOverStart = 0;
    size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();  // freeing the previous scene is not part of the read
        ResetScene();
        // Asks the object array to give up its storage too, so each pass starts near the same heap
        // level and the array's growth during the read is counted again.
        TheScene.objects.shrink_to_fit();
        state.ResumeTiming();
        const size_t start = liveBytes.load();
        // The mark is set after timing resumes and just before the read, so the peak measures only
        // growth above what is live at this point.
        peakBytes = start;
        if (!LoadScene(file.path.c_str())) state.SkipWithError("the generated scene did not read");
        // Both values come from the last iteration; the generated scene is the same each time.
        peakOverStart = peakBytes.load() - start;
        records = RecordBytes(TheScene);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
    state.counters["file_MB"] = static_cast<double>(file.bytes) / 1e6;
    state.counters["records_MB"] = static_cast<double>(records) / 1e6;
    state.counters["peak_heap_MB"] = static_cast<double>(peakOverStart) / 1e6;
    state.counters["peak_per_record"] = static_cast<double>(peakOverStart) / records;
    ResetScene();
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Ends every line, the last included, with CR LF, so {"a", "b"} becomes a, CR LF, b, CR LF.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// A header, an empty scene block and material list, ready for objects.
std::string Opening() {
    return Lines({"*3DSMAX_ASCIIEXPORT 200", "*COMMENT \"bench\"", "*SCENE {", "*SCENE_FILENAME x",
                  "*SCENE_FIRSTFRAME 0", "*SCENE_LASTFRAME 100", "*SCENE_FRAMESPEED 30",
                  "*SCENE_TICKSPERFRAME 160", "*SCENE_BACKGROUND_STATIC 0 0 0",
                  "*SCENE_AMBIENT_STATIC 0 0 0", "}", "*MATERIAL_LIST {", "*MATERIAL_COUNT 0",
                  "}"});
}

// One object with no mesh, whose trailer is given.
std::string EmptyObject(const std::string& trailer) {
    // The trailer lands after the PROP lines and before the object's closing brace, so it is read
    // as part of the object.
    return Lines({"*GEOMOBJECT {",
                  "*NODE_NAME \"o\"",
                  "*NODE_TM {",
                  "*NODE_NAME \"o\"",
                  "*INHERIT_POS 0 0 0",
                  "*INHERIT_ROT 0 0 0",
                  "*INHERIT_SCL 0 0 0",
                  "*TM_ROW0 1 0 0",
                  "*TM_ROW1 0 1 0",
                  "*TM_ROW2 0 0 1",
                  "*TM_ROW3 0 0 0",
                  "*TM_POS 0 0 0",
                  "*TM_ROTAXIS 0 0 1",
                  "*TM_ROTANGLE 0",
                  "*TM_SCALE 1 1 1",
                  "*TM_SCALEAXIS 0 0 0",
                  "*TM_SCALEAXISANG 0",
                  "}",
                  "*MESH {",
                  "*TIMEVALUE 0",
                  "*MESH_NUMVERTEX 0",
                  "*MESH_NUMFACES 0",
                  "*MESH_VERTEX_LIST {",
                  "}",
                  "*MESH_FACE_LIST {",
                  "}",
                  "*MESH_NUMTVERTEX 0",
                  "*MESH_NUMCVERTEX 0",
                  "*MESH_NORMALS {",
                  "}",
                  "}",
                  "*PROP_MOTIONBLUR 0",
                  "*PROP_CASTSHADOW 1",
                  "*PROP_RECVSHADOW 1"}) +
           trailer + Lines({"}"});
}

void BM_LongKeyTrack(benchmark::State& state) {
    // Key times step by 160, the ticks per frame that Opening declares, so the keys follow frame
    // by frame; 1,000,000 keys run to tick 159,999,840.
    std::string track = Lines({"*TM_ANIMATION {", "*NODE_NAME \"o\"", "*CONTROL_POS_BEZIER {"});
    for (int64_t i = 0; i < state.range(0); ++i) {
        track += "*CONTROL_BEZIER_POS_KEY " + std::to_string(i * 160) +
                 "\t1.5\t-2.25\t3.125\t0.0\t0.0\t0.0\t0.0\t0.0\t0.0\t0\r\n";
    }
    track += Lines({"}", "}", "*MATERIAL_REF 0"});
    const std::string text = Opening() + EmptyObject(track);
    for (auto _ : state) {
        ResetScene();
        if (!LoadSceneFromMemory(text.data(), text.size())) state.SkipWithError("did not read");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ResetScene();
}
BENCHMARK(BM_LongKeyTrack)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond);

void BM_ManyObjects(benchmark::State& state) {
    std::string text = Opening();
    // The object text is built once and repeated range(0) times, 10,000 to 200,000 objects, each
    // with one material reference.
    const std::string object = EmptyObject(Lines({"*MATERIAL_REF 0"}));
    for (int64_t i = 0; i < state.range(0); ++i)
        text += object;
    for (auto _ : state) {
        ResetScene();
        if (!LoadSceneFromMemory(text.data(), text.size())) state.SkipWithError("did not read");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ResetScene();
}
BENCHMARK(BM_ManyObjects)->Arg(10'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
