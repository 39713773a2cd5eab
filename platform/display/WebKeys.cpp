// Maps browser key events to virtual-key codes, the same keys the desktop reports: letters by
// the character the layout gives them, digits, function keys, keypad, navigation and modifiers.
#include "platform/display/WebKeys.h"

#include "platform/win32/Win32.h"

#include <array>
#include <utility>

namespace aseview::display {
namespace {

struct NamedKey {
    std::string_view name;
    WPARAM virtualKey;
};

// Keys by their `key` name; "Esc" is the name older browsers give Escape.
constexpr std::array NamedKeys{
    NamedKey{"Escape", VK_ESCAPE},  NamedKey{"Esc", VK_ESCAPE},
    NamedKey{"Enter", VK_RETURN},   NamedKey{" ", VK_SPACE},
    NamedKey{"Backspace", VK_BACK}, NamedKey{"Tab", VK_TAB},
    NamedKey{"ArrowLeft", VK_LEFT}, NamedKey{"ArrowRight", VK_RIGHT},
    NamedKey{"ArrowUp", VK_UP},     NamedKey{"ArrowDown", VK_DOWN},
    NamedKey{"Insert", VK_INSERT},  NamedKey{"Delete", VK_DELETE},
    NamedKey{"Home", VK_HOME},      NamedKey{"End", VK_END},
    NamedKey{"PageUp", VK_PRIOR},   NamedKey{"PageDown", VK_NEXT},
    NamedKey{"Pause", VK_PAUSE},    NamedKey{"CapsLock", VK_CAPITAL},
    NamedKey{"Shift", VK_SHIFT},    NamedKey{"Control", VK_CONTROL},
    NamedKey{"Alt", VK_MENU},
};

// Keypad keys by their `code`, whatever Num Lock makes of their `key`.
constexpr std::array KeypadKeys{
    NamedKey{"NumpadMultiply", VK_MULTIPLY}, NamedKey{"NumpadAdd", VK_ADD},
    NamedKey{"NumpadSubtract", VK_SUBTRACT}, NamedKey{"NumpadDecimal", VK_DECIMAL},
    NamedKey{"NumpadDivide", VK_DIVIDE},     NamedKey{"NumpadEnter", VK_RETURN},
};

// "F1".."F24" gives 1..24; anything else 0.
int FunctionKeyNumber(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
    int number = 0;
    for (const char digit : key.substr(1)) {
        if (digit < '0' || digit > '9') return 0;
        number = number * 10 + (digit - '0');
    }
    return key[1] != '0' && number >= 1 && number <= 24 ? number : 0;
}

}  // namespace

uint32_t VirtualKeyForWebKey(std::string_view key, std::string_view code) {
    constexpr std::string_view keypadDigit = "Numpad";
    if (code.size() == keypadDigit.size() + 1 && code.starts_with(keypadDigit) &&
        code.back() >= '0' && code.back() <= '9') {
        return static_cast<uint32_t>(VK_NUMPAD0 + (code.back() - '0'));
    }
    for (const NamedKey& keypad : KeypadKeys) {
        if (code == keypad.name) return static_cast<uint32_t>(keypad.virtualKey);
    }
    if (key.size() == 1) {
        const char character = key[0];
        if (character >= 'a' && character <= 'z')
            return static_cast<uint32_t>(character - 'a' + 'A');
        if (character >= 'A' && character <= 'Z') return static_cast<uint32_t>(character);
        if (character >= '0' && character <= '9') return static_cast<uint32_t>(character);
    }
    if (const int number = FunctionKeyNumber(key)) return static_cast<uint32_t>(VK_F1 + number - 1);
    for (const NamedKey& named : NamedKeys) {
        if (key == named.name) return static_cast<uint32_t>(named.virtualKey);
    }
    return 0;
}

}  // namespace aseview::display
