// Fuzz target: the scene reader from bytes, then the viewer's render-data build and three frames
// of animation. Everything is released after each input so only real leaks are reported.
#include "render/Animation.h"
#include "render/RenderData.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetRenderData();
    ResetScene();
    // As at start-up: records only after a complete read, the data build always.
    if (LoadSceneFromMemory(reinterpret_cast<const char*>(data), size)) BuildRenderObjects();
    BuildRenderData();
    for (int frame = 0; frame < 3; ++frame)
        AnimateObjects();
    ResetRenderData();
    ResetScene();
    return 0;
}
