// Test seam of the window manager: forget every class, window, queued message, quit request,
// activation and cursor of the calling thread, as at the start of a process.
#pragma once

namespace aseview::win32 {

void ResetWindowManagerForTesting();

}  // namespace aseview::win32
