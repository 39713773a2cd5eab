// Fuzz target: the reader and render-data build as at start-up, then one whole frame on the
// headless software device. The display is set up once; each input brings its own scene.
#include "platform/win32/Win32.h"
#include "render/RenderData.h"
#include "render/RenderFrame.h"
#include "render/SetupDisplay.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

HWND CreateHarnessWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "fuzz frame";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, windowClass.lpszClassName, "fuzz frame", WS_POPUP, 0, 0, 0, 0,
                           nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("ASEVIEW_HEADLESS", "1", 1);
    unsetenv("ASEVIEW_FRAMES");
    unsetenv("ASEVIEW_SCREENSHOT");
    if (FAILED(SetupDisplay(CreateHarnessWindow()))) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetRenderData();
    ResetScene();
    if (LoadSceneFromMemory(reinterpret_cast<const char*>(data), size)) BuildRenderObjects();
    BuildRenderData();
    RenderFrame();
    ResetRenderData();
    ResetScene();
    return 0;
}
