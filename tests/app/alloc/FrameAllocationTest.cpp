// The frame path allocates nothing: a whole frame (animation, clear, draws, copy, overlay text
// and flip to the headless display) over the software device, with every heap allocation of
// the process counted. A binary of its own, since it replaces the allocator.
#include "platform/win32/TimeSource.h"
#include "render/RenderData.h"
#include "render/RenderFrame.h"
#include "render/SetupDisplay.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// 600 ms per reading: the overlay replaces its text every other frame.
uint32_t clockReading = 100000;
uint32_t AdvancingClock() {
    return clockReading += 600;
}

TEST(FrameAllocationTest, FramesAllocateNothing) {
    setenv("ASEVIEW_HEADLESS", "1", 1);
    unsetenv("ASEVIEW_FRAMES");
    unsetenv("ASEVIEW_SCREENSHOT");
    ASSERT_TRUE(LoadScene(ASEVIEW_SOURCE_DIR "/tests/e2e/fixtures/zz.ase"));
    BuildRenderObjects();
    BuildRenderData();
    ASSERT_GT(RenderObjectCount, 0);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "frame allocation";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "frame allocation", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_EQ(SetupDisplay(window), S_OK);
    aseview::win32::SetTimeSourceForTesting(AdvancingClock);

    const long probe = aseview::testing::CountProbeAllocations();

    aseview::testing::StartCountingAllocations();
    for (int frame = 0; frame < 50; ++frame)
        RenderFrame();
    const long allocations = aseview::testing::StopCountingAllocations();
    aseview::win32::SetTimeSourceForTesting(nullptr);

    EXPECT_EQ(probe, 2);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
