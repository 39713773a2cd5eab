// asetool render FILE -o OUT.png [--frames N]: the viewer's own pipeline on the headless
// display (read, build, set up, N frames), then what the screen shows after the last flip.
// Exit 0 on success, 2 on a usage error or a file that cannot be read or written (PNG only).
#include "tools/asetool/Commands.h"

#include "platform/display/Display.h"
#include "platform/win32/Win32.h"
#include "render/RenderData.h"
#include "render/RenderFrame.h"
#include "render/SetupDisplay.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/CommandLine.h"
#include "tools/lib/SceneCheck.h"

namespace {

constexpr long MaxFrames = 1000000;

// The display set-up needs a window to take the screen for; headless, it is never shown.
HWND CreateRenderWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "asetool render";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, windowClass.lpszClassName, "asetool render", WS_POPUP, 0, 0, 0, 0,
                           nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

int RunRender(int argc, char** argv) {
    CLI::App app{"Draws FILE with the viewer's own pipeline, headless, and writes what the\n"
                 "screen shows after the last frame as PNG. Exit 0 written, 2 usage error,\n"
                 "a scene file that cannot be read or a picture that cannot be written.",
                 "asetool render"};
    SetUpCommandLine(app);
    std::string scenePath;
    std::string picturePath;
    long frames = 1;
    app.add_option("FILE", scenePath, "the scene file")->required();
    app.add_option("-o", picturePath, "the picture to write")
        ->required()
        ->option_text("OUT.png")
        ->check(NameEndingIn(".png", "the picture is written as PNG"));
    app.add_option("--frames", frames,
                   "frames drawn before the picture is taken, 1 to 1000000 (default 1)")
        ->option_text("N")
        ->check(WholeNumberFrom(1, MaxFrames));
    if (const auto status = ParseCommandLine(app, std::vector<std::string>(argv, argv + argc))) {
        return *status;
    }

    // Only the picture in memory: no window system, no frame limit, no screenshot at exit.
    setenv("ASEVIEW_HEADLESS", "1", 1);
    unsetenv("ASEVIEW_WINDOWED");
    unsetenv("ASEVIEW_FRAMES");
    unsetenv("ASEVIEW_SCREENSHOT");

    const ToolRead read = ReadSceneForTool(scenePath.c_str());
    if (!read.error.empty()) {
        std::fprintf(stderr, "asetool render: %s\n", read.error.c_str());
        return 2;
    }
    const bool complete = read.complete;
    if (!complete) {
        std::fprintf(stderr,
                     "asetool render: the read stopped at line %llu; drawing the scene as the "
                     "viewer would (without objects)\n",
                     static_cast<unsigned long long>(LastReadStop().lineNumber));
    } else if (const std::string reason = NothingToDrawReason(scenePath.c_str()); !reason.empty()) {
        std::fprintf(stderr, "asetool render: nothing to draw: %s\n", reason.c_str());
    }

    // As in the viewer: render objects only after a complete read, render data always.
    if (complete) BuildRenderObjects();
    BuildRenderData();

    if (FAILED(SetupDisplay(CreateRenderWindow()))) {
        std::fprintf(stderr, "asetool render: the headless display could not be set up\n");
        return 2;
    }
    for (long frame = 0; frame < frames; ++frame)
        RenderFrame();

    const aseview::display::Display* display = aseview::display::CurrentDisplay();
    const uint16_t* picture = display != nullptr ? display->LastPicture() : nullptr;
    if (picture == nullptr) {
        std::fprintf(stderr, "asetool render: no picture was shown\n");
        return 2;
    }
    if (!aseview::display::WritePng(picturePath.c_str(), picture, aseview::display::PictureWidth,
                                    aseview::display::PictureHeight,
                                    aseview::display::PictureWidth)) {
        std::fprintf(stderr, "asetool render: cannot write %s\n", picturePath.c_str());
        return 2;
    }
    return 0;
}
