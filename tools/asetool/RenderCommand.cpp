// asetool render FILE -o OUT.png [--frames N]: the viewer's own pipeline on the headless
// display (read, build, set up, N frames), then what the screen shows after the last flip.
// Exit 0 on success, 2 on a usage error or a file that cannot be read or written.
#include "tools/asetool/Commands.h"

#include "platform/display/Display.h"
#include "platform/win32/Win32.h"
#include "render/RenderData.h"
#include "render/RenderFrame.h"
#include "render/SetupDisplay.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr long MaxFrames = 1000000;

struct RenderArguments {
    const char* scenePath = nullptr;
    const char* picturePath = nullptr;
    long frames = 1;
};

int UsageError(const char* problem) {
    std::fprintf(stderr, "asetool render: %s\nusage: asetool render FILE -o OUT.png [--frames N]\n",
                 problem);
    return 2;
}

bool ParseFrameCount(const char* text, long* frames) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > MaxFrames) return false;
    *frames = value;
    return true;
}

// Returns nullptr on success, or what is wrong with the arguments.
const char* ParseArguments(int argc, char** argv, RenderArguments* arguments) {
    for (int i = 0; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "-o") == 0) {
            if (!hasValue) return "-o needs a file name";
            arguments->picturePath = argv[++i];
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            if (!hasValue || !ParseFrameCount(argv[++i], &arguments->frames)) {
                return "--frames needs a whole number from 1 to 1000000";
            }
        } else if (arguments->scenePath == nullptr && argv[i][0] != '-') {
            arguments->scenePath = argv[i];
        } else {
            return "unexpected argument";
        }
    }
    if (arguments->scenePath == nullptr) return "no scene file given";
    if (arguments->picturePath == nullptr) return "no output picture given (-o OUT.png)";
    return nullptr;
}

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
    RenderArguments arguments;
    if (const char* problem = ParseArguments(argc, argv, &arguments)) return UsageError(problem);

    // Only the picture in memory: no window system, no frame limit, no screenshot at exit.
    setenv("ASEVIEW_HEADLESS", "1", 1);
    unsetenv("ASEVIEW_WINDOWED");
    unsetenv("ASEVIEW_FRAMES");
    unsetenv("ASEVIEW_SCREENSHOT");

    ResetScene();
    const bool complete = LoadScene(arguments.scenePath);
    if (!complete && LastReadStop().cannotOpen) {
        std::fprintf(stderr, "asetool render: cannot open %s\n", arguments.scenePath);
        return 2;
    }
    if (!complete) {
        std::fprintf(stderr,
                     "asetool render: the read stopped at line %llu; drawing the scene as the "
                     "viewer would (without objects)\n",
                     static_cast<unsigned long long>(LastReadStop().lineNumber));
    }

    // As in the viewer: render objects only after a complete read, render data always.
    if (complete) BuildRenderObjects();
    BuildRenderData();

    if (FAILED(SetupDisplay(CreateRenderWindow()))) {
        std::fprintf(stderr, "asetool render: the headless display could not be set up\n");
        return 2;
    }
    for (long frame = 0; frame < arguments.frames; ++frame)
        RenderFrame();

    const aseview::display::Display* display = aseview::display::CurrentDisplay();
    const uint16_t* picture = display != nullptr ? display->LastPicture() : nullptr;
    if (picture == nullptr) {
        std::fprintf(stderr, "asetool render: no picture was shown\n");
        return 2;
    }
    if (!aseview::display::WritePng(arguments.picturePath, picture, aseview::display::PictureWidth,
                                    aseview::display::PictureHeight,
                                    aseview::display::PictureWidth)) {
        std::fprintf(stderr, "asetool render: cannot write %s\n", arguments.picturePath);
        return 2;
    }
    return 0;
}
