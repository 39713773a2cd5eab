// The virtual-key code of an SDL key (by its layout-mapped key code), or 0 for keys the window
// manager does not report.
#pragma once

#include <cstdint>

namespace aseview::display {

uint32_t VirtualKeyForSdlKey(int32_t sdlKeyCode);

}  // namespace aseview::display
