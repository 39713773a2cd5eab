// The browser's key events map to the virtual keys the desktop reports for the same keys, and
// keys the window manager does not report (or names it cannot know) map to none.
#include "platform/display/WebKeys.h"
#include "platform/win32/Win32.h"

#include <gtest/gtest.h>

namespace aseview::testing {
namespace {

struct KeyCase {
    const char* key;
    const char* code;
    WPARAM expected;
};

TEST(WebKeys, MapsEventsToTheDesktopsVirtualKeys) {
    const KeyCase cases[] = {
        {"Escape", "Escape", VK_ESCAPE},
        {"Esc", "Escape", VK_ESCAPE},
        {"F12", "F12", VK_F12},
        {"F1", "F1", VK_F1},
        {"F24", "F24", VK_F24},
        // Letters follow the layout, as virtual keys do, whatever the shift state.
        {"a", "KeyA", 'A'},
        {"A", "KeyA", 'A'},
        {"q", "KeyA", 'Q'},
        {"7", "Digit7", '7'},
        {" ", "Space", VK_SPACE},
        {"Enter", "Enter", VK_RETURN},
        {"ArrowLeft", "ArrowLeft", VK_LEFT},
        {"PageDown", "PageDown", VK_NEXT},
        {"Control", "ControlRight", VK_CONTROL},
        // The keypad by its code, with or without Num Lock.
        {"1", "Numpad1", VK_NUMPAD0 + 1},
        {"End", "Numpad1", VK_NUMPAD0 + 1},
        {"Enter", "NumpadEnter", VK_RETURN},
        {"*", "NumpadMultiply", VK_MULTIPLY},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(display::VirtualKeyForWebKey(c.key, c.code), c.expected)
            << "key \"" << c.key << "\" code \"" << c.code << "\"";
    }
}

TEST(WebKeys, KeysWithoutAVirtualKeyMapToNone) {
    const KeyCase cases[] = {
        {"F0", "", 0},        {"F25", "", 0},           {"F01", "", 0}, {"Fx", "", 0},
        {"Dead", "Quote", 0}, {"\xC3\xA9", "", 0},      {"", "", 0},    {"Unidentified", "", 0},
        {"!", "Digit1", 0},   {"NumpadX", "Numpad", 0},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(display::VirtualKeyForWebKey(c.key, c.code), c.expected)
            << "key \"" << c.key << "\" code \"" << c.code << "\"";
    }
}

}  // namespace
}  // namespace aseview::testing
