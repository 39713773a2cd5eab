// Start-up and the message loop. Waiting messages come before frames, one message per pass;
// frames follow back to back while the queue is empty and the application is active.
#include "app/Application.h"

#include "app/SceneSource.h"
#include "render/RenderData.h"
#include "render/RenderFrame.h"
#include "render/SetupDisplay.h"

namespace {

constexpr LPCSTR WindowClassName = "Render Window";
constexpr LPCSTR WindowTitle = "Render Objects";
constexpr const char* SceneFileName = "zz.ase";

void RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = nullptr;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = WindowClassName;
    RegisterClassA(&windowClass);
}

// Returns the exit code that WM_QUIT carries.
int RunMessageLoop() {
    MSG message{};
    for (;;) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!GetMessageA(&message, nullptr, 0, 0)) break;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else if (AppActive) {
            RenderFrame();
        } else {
            WaitMessage();
        }
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    RegisterWindowClass(instance);
    // The window stays 0 x 0: the picture reaches the screen through the exclusive mode that
    // set-up takes for it.
    HWND window = CreateWindowExA(WS_EX_TOPMOST, WindowClassName, WindowTitle, WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    // Without a display the scene is never opened.
    if (FAILED(SetupDisplay(window))) return E_FAIL;

    // A stopped read leaves no render objects: the frames then show an empty scene.
    if (LoadViewedScene(SceneFileName)) BuildRenderObjects();
    BuildRenderData();

    return RunMessageLoop();
}
