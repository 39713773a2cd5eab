// The pointer: the current cursor of the window manager, which the display follows (a null
// cursor hides the pointer), and the one stock cursor the program loads.
#include "platform/display/Display.h"
#include "platform/win32/WindowManagerState.h"

namespace aseview::win32 {
namespace {

constexpr uintptr_t ArrowCursorValue = 0x7F00;

void ApplyToDisplay(display::Display* target, HCURSOR cursor) {
    target->SetPointerVisible(cursor != nullptr);
    State().pointerSyncedWith = target;
}

}  // namespace

HCURSOR ArrowCursor() {
    return reinterpret_cast<HCURSOR>(ArrowCursorValue);
}

void SyncPointerWithDisplay() {
    display::Display* current = display::CurrentDisplay();
    if (current != nullptr && current != State().pointerSyncedWith) {
        ApplyToDisplay(current, State().cursor);
    }
}

}  // namespace aseview::win32

using namespace aseview::win32;

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = State().cursor;
    State().cursor = cursor;
    if (aseview::display::Display* current = aseview::display::CurrentDisplay()) {
        ApplyToDisplay(current, cursor);
    } else {
        State().pointerSyncedWith = nullptr;  // whichever display opens next must follow
    }
    return previous;
}

// Only the system's own arrow is available: there are no cursor resources to load.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR cursorName) {
    return instance == nullptr && cursorName == IDC_ARROW ? ArrowCursor() : nullptr;
}
