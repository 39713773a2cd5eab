// Window classes and windows: registration, creation, showing, destruction and the default
// window procedure. Windows live in a per-thread table keyed by handles that are never reused.
#include "platform/win32/WindowManagerState.h"
#include "platform/win32/WindowManagerTesting.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace aseview::win32 {
namespace {

constexpr ATOM FirstClassAtom = 0xC000;

bool SameClassName(const std::string& registered, LPCSTR name) {
    size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        if (i >= registered.size() || std::tolower(static_cast<unsigned char>(registered[i])) !=
                                          std::tolower(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return i == registered.size();
}

// A class name below 0x10000 is an atom, as RegisterClassA returned it, not a text.
const WindowClass* FindClass(LPCSTR name) {
    const auto value = reinterpret_cast<uintptr_t>(name);
    for (const WindowClass& windowClass : State().classes) {
        if (value < 0x10000 ? windowClass.atom == value : SameClassName(windowClass.name, name)) {
            return &windowClass;
        }
    }
    return nullptr;
}

uintptr_t HandleValue(HWND window) {
    return reinterpret_cast<uintptr_t>(window);
}

std::vector<HWND> LiveWindows() {
    std::vector<HWND> handles;
    for (const auto& [id, window] : State().windows) {
        if (!window.destroying) handles.push_back(reinterpret_cast<HWND>(id));
    }
    return handles;
}

void ForgetWindow(HWND handle) {
    WindowManager& state = State();
    state.windows.erase(HandleValue(handle));
    if (state.focusWindow == handle) {
        const std::vector<HWND> rest = LiveWindows();
        state.focusWindow = rest.empty() ? nullptr : rest.back();
    }
}

}  // namespace

WindowManager& State() {
    thread_local WindowManager state;
    return state;
}

void ResetWindowManagerForTesting() {
    State() = WindowManager{};
}

Window* FindLiveWindow(HWND window) {
    const auto found = State().windows.find(HandleValue(window));
    if (found == State().windows.end() || found->second.destroying) return nullptr;
    return &found->second;
}

LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = State().windows.find(HandleValue(window));
    if (found == State().windows.end()) return 0;
    const WNDPROC procedure = found->second.procedure;  // the table may change during the call
    return procedure(window, message, wParam, lParam);
}

void SetApplicationActive(bool active) {
    if (State().applicationActive == active) return;
    State().applicationActive = active;
    for (HWND window : LiveWindows()) {
        SendToWindow(window, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
    }
}

}  // namespace aseview::win32

using namespace aseview::win32;

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr ||
        reinterpret_cast<uintptr_t>(windowClass->lpszClassName) < 0x10000 ||
        windowClass->lpszClassName[0] == '\0' || FindClass(windowClass->lpszClassName)) {
        return 0;
    }
    std::vector<WindowClass>& classes = State().classes;
    const auto atom = static_cast<ATOM>(FirstClassAtom + classes.size());
    classes.push_back(
        {atom, windowClass->lpszClassName, windowClass->lpfnWndProc, windowClass->hCursor});
    return atom;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    if (className == nullptr) return nullptr;
    const WindowClass* windowClass = FindClass(className);
    if (windowClass == nullptr) return nullptr;

    WindowManager& state = State();
    const auto window = reinterpret_cast<HWND>(state.nextWindowId++);
    state.windows.emplace(HandleValue(window),
                          Window{windowClass->procedure, windowClass->cursor, false, false,
                                 windowName != nullptr ? windowName : ""});
    if (state.focusWindow == nullptr) state.focusWindow = window;

    CREATESTRUCTA create{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    const auto createParam = reinterpret_cast<LPARAM>(&create);
    if (!SendToWindow(window, WM_NCCREATE, 0, createParam)) {
        SendToWindow(window, WM_NCDESTROY, 0, 0);
        ForgetWindow(window);
        return nullptr;
    }
    if (SendToWindow(window, WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // The procedure may have destroyed the window while it was being created.
    return FindLiveWindow(window) ? window : nullptr;
}

BOOL ShowWindow(HWND window, int showCommand) {
    Window* record = FindLiveWindow(window);
    if (record == nullptr) return FALSE;
    const bool wasVisible = record->visible;
    record->visible = showCommand != SW_HIDE;
    if (record->visible) {
        State().focusWindow = window;
        // Showing a window activates its application, whether or not a window system is there
        // to report focus: the application draws only while active.
        SetApplicationActive(true);
    }
    return wasVisible ? TRUE : FALSE;
}

// The window has no area of its own to repaint (the picture goes through the display), so its
// update region is always empty and no WM_PAINT is sent.
BOOL UpdateWindow(HWND window) {
    return FindLiveWindow(window) ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND window) {
    Window* record = FindLiveWindow(window);
    if (record == nullptr) return FALSE;
    record->destroying = true;
    record->visible = false;
    SendToWindow(window, WM_DESTROY, 0, 0);
    SendToWindow(window, WM_NCDESTROY, 0, 0);
    ForgetWindow(window);
    return TRUE;
}

// Copies as much of the title as fits, always NUL-terminated; returns the characters copied.
int GetWindowTextA(HWND window, LPSTR text, int capacity) {
    if (text == nullptr || capacity <= 0) return 0;
    const Window* record = FindLiveWindow(window);
    const std::string& title = record != nullptr ? record->title : std::string();
    const size_t copied = std::min(title.size(), static_cast<size_t>(capacity) - 1);
    std::memcpy(text, title.data(), copied);
    text[copied] = '\0';
    return static_cast<int>(copied);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(window);  // fails harmlessly when the window is already gone
        return 0;
    case WM_SETCURSOR: {
        // Inside the client area the class cursor, elsewhere the arrow; FALSE lets the caller
        // know that nobody claimed the message.
        const Window* record = FindLiveWindow(window);
        if ((lParam & 0xFFFF) == HTCLIENT) {
            if (record != nullptr && record->classCursor != nullptr) {
                SetCursor(record->classCursor);
            }
        } else {
            SetCursor(ArrowCursor());
        }
        return FALSE;
    }
    default:
        return 0;  // WM_PAINT included: there is never an update region left to validate
    }
}
