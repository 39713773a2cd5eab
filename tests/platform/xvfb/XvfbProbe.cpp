// Runs the window manager and the SDL display on a real X server, driven from outside by
// run-xvfb-test.sh: reports which key presses reached the window procedure and whether the
// pointer is hidden. Exit code 0 only when every check passes.
#include "platform/display/Display.h"
#include "platform/win32/Win32.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <vector>

namespace {

// Caps the message loop at 20 s, so a run in which Escape never arrives still ends and prints its
// failed checks instead of hanging the driving script.
constexpr DWORD DeadlineMs = 20000;

// Written only by ProbeWindowProc and read after the loop: every WM_KEYDOWN key code, in arrival
// order.
std::vector<WPARAM> keysReceived;
// Counts WM_SETCURSOR messages; the check after the loop needs at least one, which comes from
// pointer motion over the window.
int cursorRequests = 0;
// Last WM_ACTIVATEAPP flag; while nonzero the idle loop keeps presenting instead of blocking in
// WaitMessage.
int appActive = 0;

// Escape posts WM_CLOSE, which destroys the window, whose WM_DESTROY posts WM_QUIT with code 0;
// that chain is what ends the loop and passes the exit-code check.
LRESULT ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    case WM_CLOSE:
        DestroyWindow(window);
        break;
    case WM_ACTIVATEAPP:
        appActive = static_cast<int>(wParam);
        return 1;
    case WM_SETCURSOR:
        ++cursorRequests;
        SetCursor(nullptr);
        // Returning 1 after hiding the pointer skips DefWindowProcA, which would otherwise apply
        // the class arrow cursor again.
        return 1;
    case WM_KEYDOWN:
        keysReceived.push_back(wParam);
        if (wParam == VK_ESCAPE) PostMessageA(window, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Prints one ok or FAILED line and returns the condition unchanged, so main can fold every check
// into `passed` with &= and still run all of them.
bool Check(bool condition, const char* what) {
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    return condition;
}

bool PointerShown() {
    // SDL_QUERY reads the current visibility without changing it.
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s READY_FILE\n", argv[0]);
        return 2;
    }
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ProbeWindowProc;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "Probe Window";
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowExA(WS_EX_TOPMOST, "Probe Window", "Probe", WS_POPUP, 0, 0, 0,
                                        0, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);

    aseview::display::Display* display = aseview::display::OpenDisplay();
    if (!Check(display != nullptr, "the display opens on the X server")) return 1;
    std::vector<uint16_t> picture(aseview::display::PictureWidth * aseview::display::PictureHeight,
                                  0xFFFF);
    display->Present(picture.data(), aseview::display::PictureWidth);

    bool passed = true;
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    passed &= Check(PointerShown(), "the arrow cursor shows the pointer");
    SetCursor(nullptr);
    passed &= Check(!PointerShown(), "SetCursor(nullptr) hides the pointer");
    // Showing the arrow again means the final hidden-pointer check can only pass if the
    // WM_SETCURSOR handler hid it during the loop.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));  // motion over the window must hide it again

    // The empty ready file tells the driving script the window and display are up; a failed open
    // is ignored, and the script is left waiting.
    if (FILE* ready = std::fopen(argv[1], "w")) std::fclose(ready);
    std::printf("ready\n");
    std::fflush(stdout);

    // The viewer's loop, bounded in time.
    const DWORD start = timeGetTime();
    MSG message{};
    bool quit = false;
    while (!quit && timeGetTime() - start < DeadlineMs) {
        // Peeking without removal only tests for a message; GetMessageA then removes it and
        // returns 0 on WM_QUIT, leaving its exit code in message.wParam.
        if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!GetMessageA(&message, nullptr, 0, 0)) {
                quit = true;
                break;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else if (appActive) {
            display->Present(picture.data(), aseview::display::PictureWidth);
        } else {
            WaitMessage();
        }
    }

    passed &= Check(quit && message.wParam == 0, "Escape ends the loop with WM_QUIT, code 0");
    // VK_F1 + 4 is F5 (0x74); 'A' is 0x41 and VK_ESCAPE 0x1B, in the order the script presses
    // them.
    passed &= Check(keysReceived == std::vector<WPARAM>{VK_F1 + 4, 'A', VK_ESCAPE},
                    "F5, a, Escape arrive as WM_KEYDOWN 0x74, 0x41, 0x1B");
    std::printf("keys:");
    for (WPARAM key : keysReceived)
        std::printf(" 0x%02X", static_cast<unsigned>(key));
    std::printf("\n");
    passed &= Check(cursorRequests > 0, "pointer motion sends WM_SETCURSOR");
    passed &= Check(!PointerShown(), "the pointer stays hidden over the window");
    return passed ? 0 : 1;
}
