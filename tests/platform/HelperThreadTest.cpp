// The helper thread: each offer's work is done exactly once whoever takes which part, asleep
// or kept awake, the helper's writes are visible after Withdraw, and a helper ended at once
// does not hang.
#include "platform/device/HelperThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <vector>

namespace aseview::device {
namespace {

// One offer's work: items claimed one at a time, each marked by whoever claimed it.
struct SharedItems {
    static constexpr int Count = 64;
    std::atomic<int> next{0};
    int markedBy[Count] = {};  // plain writes: Withdraw must make the helper's visible
    int markCount[Count] = {};

    static void Work(void* context, int participant) {
        auto& items = *static_cast<SharedItems*>(context);
        for (int item; (item = items.next.fetch_add(1)) < Count;) {
            items.markedBy[item] = participant + 1;
            ++items.markCount[item];
        }
    }
};

TEST(HelperThread, EveryOfferIsDoneOnceWithTheHelpersWritesVisible) {
    HelperThread helper;
    ASSERT_TRUE(helper.Available());
    long helped = 0;
    for (int offer = 0; offer < 2000; ++offer) {
        // Stretches kept awake and stretches where it may sleep between offers.
        helper.KeepAwake(offer % 500 < 250);
        SharedItems items;
        helper.Offer(&SharedItems::Work, &items);
        SharedItems::Work(&items, 0);
        helper.Withdraw();
        for (int item = 0; item < SharedItems::Count; ++item) {
            ASSERT_EQ(items.markCount[item], 1) << "offer " << offer << ", item " << item;
            ASSERT_NE(items.markedBy[item], 0);
            helped += items.markedBy[item] == 2;
        }
    }
    // Whether the helper gets to any item depends on the machine; it must never break them.
    RecordProperty("items_done_by_the_helper", static_cast<int>(helped));
}

TEST(HelperThread, EndsWhenDestroyedRightAfterStarting) {
    // A helper that had not yet looked at its state when told to end once slept forever.
    for (int i = 0; i < 200; ++i) {
        HelperThread helper;
        helper.KeepAwake(i % 2 == 0);  // kept awake, it must still see that it is to end
    }
}

}  // namespace
}  // namespace aseview::device
