// The window procedure: records activation, hides the pointer over the window, turns Escape and
// F12 into a close request, and quits with code 0 once the window is destroyed.
#include "app/Application.h"

int32_t AppActive = 0;

LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    case WM_CLOSE:
        DestroyWindow(window);
        break;
    case WM_ACTIVATEAPP:
        AppActive = static_cast<int32_t>(wParam);
        return 1;
    case WM_SETCURSOR:
        SetCursor(nullptr);
        return 1;  // handled: the default would put the class cursor back
    case WM_KEYDOWN:
        // Posted, not acted on here: the close goes through the queue like any other request.
        if (wParam == VK_ESCAPE || wParam == VK_F12) PostMessageA(window, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
