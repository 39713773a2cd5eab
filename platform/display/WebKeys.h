// The virtual-key code of a browser key event (its `key`, which follows the keyboard layout, and
// its `code`, which tells the keypad apart), or 0 for keys the window manager does not report.
#pragma once

#include <cstdint>
#include <string_view>

namespace aseview::display {

uint32_t VirtualKeyForWebKey(std::string_view key, std::string_view code);

}  // namespace aseview::display
