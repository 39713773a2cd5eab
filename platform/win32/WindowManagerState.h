// The window manager's state for the calling thread (classes, windows, posted queue, quit flag,
// activation, cursor) and the helpers the USER32 calls of this folder share. Internal only.
#pragma once

#include "platform/win32/Win32.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace aseview::display {
class Display;
}

namespace aseview::win32 {

// The standard arrow, as LoadCursorA(nullptr, IDC_ARROW) gives it.
HCURSOR ArrowCursor();

struct WindowClass {
    ATOM atom;
    std::string name;  // compared without regard to case, as class names are
    WNDPROC procedure;
    HCURSOR cursor;
};

struct Window {
    WNDPROC procedure;
    HCURSOR classCursor;
    bool visible;
    bool destroying;  // between the start of DestroyWindow and the end of WM_NCDESTROY
    std::string title;
};

struct WindowManager {
    std::vector<WindowClass> classes;
    std::map<uintptr_t, Window> windows;  // by handle value; handles are never reused
    uintptr_t nextWindowId = 0x1000;
    HWND focusWindow = nullptr;  // where input goes: the window shown last, else created last

    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
    bool applicationActive = false;
    bool pumping = false;  // guards against pumping again from inside a window procedure

    HCURSOR cursor = ArrowCursor();  // the current cursor; nullptr hides the pointer
    const display::Display* pointerSyncedWith = nullptr;
};

WindowManager& State();

// A window that exists and is not being destroyed, or nullptr.
Window* FindLiveWindow(HWND window);
// Calls the window procedure at once, as a sent message; 0 when the window is gone.
LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Sends WM_ACTIVATEAPP to every window when the application's activation changes.
void SetApplicationActive(bool active);
// Turns pending display events into messages; returns how many events it handled.
int PumpDisplayEvents();
// Makes the display's pointer follow the current cursor if the display changed.
void SyncPointerWithDisplay();
}  // namespace aseview::win32
