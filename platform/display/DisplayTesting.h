// Test seams of the display: events put into the headless display as if the window system had
// sent them, and the pointer state the window manager gave it.
#pragma once

#include "platform/display/Display.h"

namespace aseview::display {

// Queues `event` on the open headless display (safe from any thread); false when the current
// display is not headless or none is open.
bool InjectEventForTesting(const InputEvent& event);
// Whether the open headless display shows the pointer; true when no headless display is open.
bool PointerVisibleForTesting();
// How often the open headless display was polled for events (safe from any thread); 0 when no
// headless display is open. A loop that waits for input polls a few times, not thousands.
uint64_t PollCountForTesting();

}  // namespace aseview::display
