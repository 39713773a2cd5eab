// Fuzz target: the forgiving reader of the general format and the fit to the render limits,
// then the fitted scene written out and read back by the viewer's own reader and render build.
// A fitted scene that the viewer does not read whole, or a report whose counts do not add up,
// is a fault and aborts.
#include "render/Animation.h"
#include "render/RenderData.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "fit/SceneFit.h"
#include "fit/SceneWriter.h"
#include "fit/TolerantReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LooseScene loose = ReadLooseScene(reinterpret_cast<const char*>(data), size);
    Scene fitted{};
    FitReport report;
    if (!FitScene(loose, FitOptions{}, fitted, report)) return 0;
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
    return 0;
}
