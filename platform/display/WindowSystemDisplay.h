// Opens the display of the window system this build runs on: an SDL2 window on a desktop, the
// page's canvas in a browser. Each build links exactly one definition.
#pragma once

#include "platform/display/Display.h"

#include <memory>
#include <optional>

namespace aseview::display {

// nullptr when no display can be opened. `windowed` asks for a picture-sized window where the
// window system has a choice; `title` names the window where it has one.
std::unique_ptr<Display> OpenWindowSystemDisplay(bool windowed, std::optional<long> frameLimit,
                                                 const char* title);

}  // namespace aseview::display
