// Fuzz target: the forgiving reader of the general format and the fit to the render limits,
// then the fitted scene written out and read back by the viewer's own reader and render build.
// A fitted scene that the viewer does not read whole, or a report whose counts do not add up,
// is a fault and aborts.
#include "fit/SceneFit.h"
#include "fit/SceneWriter.h"
#include "fit/TolerantReader.h"
#include "render/Animation.h"
#include "render/RenderData.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// One fit in the given mode, written, read back and built; aborts on any fault.
void FitWriteAndBuild(const LooseScene& loose, bool triangles) {
    Scene fitted{};
    FitReport report;
    FitOptions options;
    options.triangles = triangles;
    if (!FitScene(loose, options, fitted, report)) return;
    if (report.facesOut != report.facesIn - report.facesBadCorners - report.facesOverLimit) {
        std::abort();
    }

    std::string text;
    WriteScene(fitted, text);
    ResetRenderData();
    ResetScene();
    if (!LoadSceneFromMemory(text.data(), text.size())) std::abort();
    BuildRenderObjects();
    BuildRenderData();
    for (int frame = 0; frame < 3; ++frame)
        AnimateObjects();
    if (RenderObjectCount != fitted.objectCount) std::abort();
    ResetRenderData();
    ResetScene();
}

}  // namespace

// Both ways of writing: the wireframe of visible edges (the default) and the real triangles.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LooseScene loose = ReadLooseScene(reinterpret_cast<const char*>(data), size);
    FitWriteAndBuild(loose, false);
    FitWriteAndBuild(loose, true);
    return 0;
}
