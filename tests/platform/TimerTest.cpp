// timeGetTime: milliseconds of system uptime, wrapping at 32 bits, replaceable in tests.
#include "platform/win32/TimeSource.h"
#include "platform/win32/Win32.h"

#include <gtest/gtest.h>

#include <ctime>

namespace aseview::testing {
namespace {

TEST(TimerTest, CountsSystemUptimeInMillisecondsAndCanBeReplaced) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto uptime = static_cast<uint32_t>(now.tv_sec * 1000LL + now.tv_nsec / 1000000);
    EXPECT_LT(timeGetTime() - uptime, 1000u);  // wrapping difference: same clock, read later

    win32::SetTimeSourceForTesting([] { return uint32_t{0xFFFFFFF0u}; });
    EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
    win32::SetTimeSourceForTesting(nullptr);
    EXPECT_LT(timeGetTime() - uptime, 1000u);
}

}  // namespace
}  // namespace aseview::testing
