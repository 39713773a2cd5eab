// Segment classes: eight segments looked up at once (the vector path, where the machine has
// it) must class every segment as looking at it alone does.
#include "platform/device/DeviceTypes.h"
#include "platform/device/SegmentClasses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace aseview::device {
namespace {

TEST(SegmentClasses, EightAtOnceClassEverySegmentAsOneAtATime) {
    std::mt19937 random(5);
    constexpr std::size_t vertexCount = 300;
    // Every 16-bit index may be named: the arrays cover them all, as the drawer's do.
    std::vector<uint32_t> outside(MaxIndexedVertices);
    std::vector<int32_t> rows(MaxIndexedVertices);
    for (std::size_t v = 0; v < MaxIndexedVertices; ++v) {
        // Mostly visible; otherwise beyond one or two boundaries, some shared between ends.
        outside[v] = random() % 4 == 0 ? 1u << random() % 3 : 0u;
        rows[v] = static_cast<int32_t>(random() % 200) - 50;  // before, in and after the band
    }
    std::vector<uint16_t> indices(2 * 4000);
    for (uint16_t& index : indices) {
        // Some name vertices beyond the count, up to the largest index.
        index =
            static_cast<uint16_t>(random() % 8 == 0 ? random() % 65536 : random() % vertexCount);
    }
    for (const auto& [firstRow, lastRow] :
         {std::pair{0, 99}, std::pair{40, 60}, std::pair{-70, 200}}) {
        for (std::size_t first = 0; first + 8 <= indices.size() / 2; first += 8) {
            const SegmentClasses eight =
                ClassifySegments(indices.data(), first, 8, outside.data(), rows.data(), vertexCount,
                                 firstRow, lastRow);
            for (unsigned s = 0; s < 8; ++s) {
                const SegmentClasses one =
                    ClassifySegments(indices.data(), first + s, 1, outside.data(), rows.data(),
                                     vertexCount, firstRow, lastRow);
                ASSERT_EQ(eight.visible >> s & 1u, one.visible) << "segment " << first + s;
                ASSERT_EQ(eight.clipped >> s & 1u, one.clipped) << "segment " << first + s;
            }
        }
    }
}

}  // namespace
}  // namespace aseview::device
