// Turns the display's input events into window messages: keys and the close request are
// posted to the focus window, focus changes and pointer motion are sent at once.
#include "platform/display/Display.h"
#include "platform/win32/WindowManagerState.h"

namespace aseview::win32 {
namespace {

constexpr LPARAM KeyDownFlags = 1;  // repeat count 1; no scan code, not extended, key was up

HWND TargetWindow() {
    const HWND window = State().focusWindow;
    return FindLiveWindow(window) ? window : nullptr;
}

void Deliver(const display::InputEvent& event) {
    using Kind = display::InputEvent::Kind;
    switch (event.kind) {
    case Kind::KeyDown:
        if (event.virtualKey != 0 && TargetWindow() != nullptr) {
            PostMessageA(TargetWindow(), WM_KEYDOWN, event.virtualKey, KeyDownFlags);
        }
        break;
    case Kind::FocusGained:
        SetApplicationActive(true);
        break;
    case Kind::FocusLost:
        SetApplicationActive(false);
        break;
    case Kind::CloseRequested:
        if (TargetWindow() != nullptr) PostMessageA(TargetWindow(), WM_CLOSE, 0, 0);
        break;
    case Kind::PointerMoved:
        if (const HWND window = TargetWindow()) {
            const LPARAM hitTestAndCause = HTCLIENT | (static_cast<LPARAM>(WM_MOUSEMOVE) << 16);
            SendToWindow(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), hitTestAndCause);
        }
        break;
    }
}

}  // namespace

int PumpDisplayEvents() {
    display::Display* current = display::CurrentDisplay();
    WindowManager& state = State();
    if (current == nullptr || state.pumping) return 0;
    SyncPointerWithDisplay();
    state.pumping = true;
    int handled = 0;
    current->PollEvents([&handled](const display::InputEvent& event) {
        ++handled;
        Deliver(event);
    });
    State().pumping = false;
    return handled;
}

}  // namespace aseview::win32
