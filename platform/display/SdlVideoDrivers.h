// Which SDL video drivers the display may try: only those whose window system the environment
// names, so that no driver library prints complaints about a display that is not there.
#pragma once

#include <string>

#include "platform/display/DisplaySettings.h"

namespace aseview::display {

// The list for SDL's video driver hint: "x11" when DISPLAY is set, "wayland" when
// WAYLAND_DISPLAY is (both, comma-separated, x11 first). Empty when neither is set: there is no
// window system to open. Also empty when SDL_VIDEODRIVER is set: the user's choice stands.
std::string VideoDriversToTry(const EnvironmentLookup& lookup);

// True when no window system can be tried at all: no SDL_VIDEODRIVER, DISPLAY or WAYLAND_DISPLAY.
bool NoWindowSystemNamed(const EnvironmentLookup& lookup);

}  // namespace aseview::display
