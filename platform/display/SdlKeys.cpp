// Maps SDL key codes to virtual-key codes: letters by the character the layout gives them (as
// virtual keys follow the layout), digits, function keys, keypad, navigation and modifiers.
#include "platform/display/SdlKeys.h"

#include "platform/win32/Win32.h"

#include <SDL2/SDL_keycode.h>

namespace aseview::display {

// Turns an SDL key code into a Win32 virtual-key code, first by contiguous ranges, then key by key
// in a switch. A result of 0 means the key has no mapping. Left and right modifiers map to one
// generic code each, and both Enter keys map to VK_RETURN.
uint32_t VirtualKeyForSdlKey(int32_t key) {
    // SDL's letter codes are lowercase characters, while letter virtual keys are uppercase, so 'c'
    // becomes 'A' + 2 = 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<uint32_t>(VK_F1 + (key - SDLK_F1));
    // Win32's F13 directly follows F12, so SDLK_F14 gives VK_F1 + 12 + 1, which is VK_F14.
    if (key >= SDLK_F13 && key <= SDLK_F24) {
        return static_cast<uint32_t>(VK_F1 + 12 + (key - SDLK_F13));
    }
    // Keypad 0 is handled in the switch below because SDL's code for it does not come right before
    // keypad 1.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<uint32_t>(VK_NUMPAD0 + 1 + (key - SDLK_KP_1));
    }
    switch (key) {
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_END:
        return VK_END;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_PAUSE:
        return VK_PAUSE;
    case SDLK_CAPSLOCK:
        return VK_CAPITAL;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_KP_0:
        return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDLK_KP_PLUS:
        return VK_ADD;
    case SDLK_KP_MINUS:
        return VK_SUBTRACT;
    case SDLK_KP_PERIOD:
        return VK_DECIMAL;
    case SDLK_KP_DIVIDE:
        return VK_DIVIDE;
    default:
        return 0;
    }
}

}  // namespace aseview::display
