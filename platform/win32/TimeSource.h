// Test seam for timeGetTime: a replacement clock, or nullptr for the monotonic system clock.
#pragma once

#include <cstdint>

namespace aseview::win32 {

using TimeSource = uint32_t (*)();
void SetTimeSourceForTesting(TimeSource source);

}  // namespace aseview::win32
