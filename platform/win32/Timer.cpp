// timeGetTime: milliseconds since the system started (the monotonic clock), wrapping at 32 bits;
// tests can put their own clock in its place.
#include "platform/win32/TimeSource.h"
#include "platform/win32/Win32.h"

#include <atomic>
#include <ctime>

namespace aseview::win32 {
namespace {

std::atomic<TimeSource> replacementSource{nullptr};

uint32_t SystemUptimeMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t milliseconds =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(milliseconds);  // keeps the low 32 bits: the count wraps
}

}  // namespace

void SetTimeSourceForTesting(TimeSource source) {
    replacementSource.store(source);
}

}  // namespace aseview::win32

DWORD timeGetTime() {
    const aseview::win32::TimeSource source = aseview::win32::replacementSource.load();
    return source != nullptr ? source() : aseview::win32::SystemUptimeMilliseconds();
}
