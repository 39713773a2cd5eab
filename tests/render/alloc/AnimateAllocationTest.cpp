// The frame path allocates nothing: every heap allocation of the process is counted while
// AnimateObjects runs many frames. A binary of its own, since it replaces the allocator.
#include "render/Animation.h"
#include "render/RenderData.h"
#include "tests/render/RenderSceneFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using AnimateAllocationTest = RenderSceneTest;

TEST_F(AnimateAllocationTest, ManyFramesAllocateNothing) {
    for (int i = 0; i < 5; ++i) {
        AddObject(3, {{0, 1, 2, 0, 0, 0}, {2, 1, 0, 0, 0, 0}});
    }
    BuildRenderObjects();
    BuildRenderData();

    const long probe = aseview::testing::CountProbeAllocations();

    aseview::testing::StartCountingAllocations();
    for (int frame = 0; frame < 1000; ++frame)
        AnimateObjects();
    const long allocations = aseview::testing::StopCountingAllocations();

    EXPECT_EQ(probe, 2);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
