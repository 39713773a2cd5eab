// The thread's message queue: posted messages in order, the quit request as a flag that turns
// into WM_QUIT only once nothing else is queued, and the calls that peek, get, wait and dispatch.
#include "platform/display/Display.h"
#include "platform/win32/WindowManagerState.h"

#include <chrono>
#include <thread>

namespace aseview::win32 {
namespace {

// WaitMessage blocks in slices so that it never depends on a single wake-up from the display.
constexpr int WaitSliceMs = 250;
// With no display there is no input to wait for; the wait is bounded instead of endless.
constexpr auto WaitWithoutDisplay = std::chrono::milliseconds(10);

bool Matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
    if (window != nullptr && message.hwnd != window) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return message.message >= filterMin && message.message <= filterMax;
}

MSG QuitMessage() {
    return MSG{nullptr, WM_QUIT, static_cast<WPARAM>(State().quitCode), 0, timeGetTime(), {0, 0}};
}

// Posted messages first, then WM_QUIT, which ignores the filter.
bool TakeMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, bool remove) {
    WindowManager& state = State();
    for (auto it = state.posted.begin(); it != state.posted.end(); ++it) {
        if (Matches(*it, window, filterMin, filterMax)) {
            *message = *it;
            if (remove) state.posted.erase(it);
            return true;
        }
    }
    if (state.quitPending) {
        *message = QuitMessage();
        if (remove) state.quitPending = false;
        return true;
    }
    return false;
}

bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    State().posted.push_back(MSG{window, message, wParam, lParam, timeGetTime(), {0, 0}});
    return true;
}

// The character a key produces without modifiers, or 0 for keys that produce none. Shift is
// not tracked, so letters come out in lower case.
char CharacterOfKey(WPARAM virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') return static_cast<char>(virtualKey - 'A' + 'a');
    if (virtualKey >= '0' && virtualKey <= '9') return static_cast<char>(virtualKey);
    switch (virtualKey) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
        return static_cast<char>(virtualKey);
    default:
        return 0;
    }
}

// Blocks until the display delivers at least one event; never spins: between checks it sleeps
// in the display.
void WaitForNewInput() {
    for (;;) {
        if (PumpDisplayEvents() > 0) return;
        display::Display* current = display::CurrentDisplay();
        if (current == nullptr) {
            std::this_thread::sleep_for(WaitWithoutDisplay);
            return;
        }
        current->WaitForEvent(WaitSliceMs);
    }
}

}  // namespace
}  // namespace aseview::win32

using namespace aseview::win32;

BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (message == nullptr) return FALSE;
    if (window != nullptr && FindLiveWindow(window) == nullptr) return FALSE;
    PumpDisplayEvents();
    return TakeMessage(message, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0)
               ? TRUE
               : FALSE;
}

BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
    if (message == nullptr) return -1;
    for (;;) {
        if (window != nullptr && FindLiveWindow(window) == nullptr) return -1;
        PumpDisplayEvents();
        if (TakeMessage(message, window, filterMin, filterMax, true)) {
            return message->message == WM_QUIT ? 0 : TRUE;
        }
        WaitForNewInput();  // queued messages for other windows must not make this spin
    }
}

BOOL TranslateMessage(const MSG* message) {
    if (message == nullptr) return FALSE;
    if (message->message == WM_KEYUP) return TRUE;
    if (message->message != WM_KEYDOWN) return FALSE;
    if (const char character = CharacterOfKey(message->wParam)) {
        Post(message->hwnd, WM_CHAR, static_cast<WPARAM>(character), message->lParam);
    }
    return TRUE;
}

// Messages without a window (WM_QUIT among them) are not dispatched, and messages whose window
// was destroyed after they were posted are dropped.
LRESULT DispatchMessageA(const MSG* message) {
    if (message == nullptr || message->hwnd == nullptr) return 0;
    if (FindLiveWindow(message->hwnd) == nullptr) return 0;
    return SendToWindow(message->hwnd, message->message, message->wParam, message->lParam);
}

// Returns once something happened that the caller should look at: a message is queued, the quit
// flag is set, or an event was delivered (a sent message such as WM_ACTIVATEAPP counts, so that
// activation wakes an idle loop).
BOOL WaitMessage() {
    const WindowManager& state = State();
    if (state.posted.empty() && !state.quitPending) WaitForNewInput();
    return TRUE;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && FindLiveWindow(window) == nullptr) return FALSE;
    return Post(window, message, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
    State().quitPending = true;
    State().quitCode = exitCode;
}
