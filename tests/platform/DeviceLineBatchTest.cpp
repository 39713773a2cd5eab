// The line batch against the one-line rasterizer: the same lines, in the same order, must
// leave the same pixels and depths, bit for bit, whichever lanes take the batch's own walk.
#include "platform/device/LineBatch.h"
#include "platform/device/LineRasterizer.h"
#include "platform/device/PixelBuffer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace aseview::device {
namespace {

struct Picture {
    PixelBuffer pixels{64, 48, 0xFFFF};
    PixelBuffer depth{64, 48, 0xFFFF};

    RasterTarget Target() {
        return {pixels.Data(), depth.Data(), pixels.Pitch(), 2, 3, 61, 46};  // inset rectangle
    }
};

// Short lines that cross and overlap one another (so drawing order shows), long lines, lines
// near or across the target's edges, lines shorter than a pixel, and bright highlights.
std::vector<RasterPoint> MakeEnds(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-4.0f, 68.0f), y(-4.0f, 52.0f), nudge(-6.0f, 6.0f);
    std::uniform_real_distribution<float> colour(0.0f, 2.0f), depth(0.0f, 1.0f);
    std::vector<RasterPoint> ends;
    for (int i = 0; i < 4000; ++i) {
        ScreenPoint from{
            x(random), y(random), depth(random), {colour(random), colour(random), colour(random)}};
        ScreenPoint to{
            x(random), y(random), depth(random), {colour(random), colour(random), colour(random)}};
        if (i % 4 != 0) {  // mostly short lines, as meshes draw them
            to.x = from.x + nudge(random);
            to.y = from.y + nudge(random);
        }
        if (i % 2 == 1) {
            // Back over the previous line at the same depth, in another colour: where lines
            // overlap at equal depth the later one wins, so drawing order shows.
            const RasterPoint& previous = ends[ends.size() - 2];
            from = {previous.x + 0.3f, previous.y - 0.2f, 0.25f, {0.0f, 2.0f, 0.5f}};
            to.depth = 0.25f;
            ends[ends.size() - 2].values[3] = ends.back().values[3] = 0.25f * 65535.0f * 32768.0f;
        }
        if (i % 97 == 0) to.x = from.x + 0.01f;  // a fraction of a pixel: huge steps
        ends.push_back(ToRasterPoint(from));
        ends.push_back(ToRasterPoint(to));
    }
    return ends;
}

TEST(LineBatch, DrawsWhatTheOneLineRasterizerDrawsInTheSameOrder) {
    // Four lanes, and eight where this machine has them.
    for (const bool eightLanes : {false, true})
        for (const bool dither : {false, true}) {
            const std::vector<RasterPoint> ends = MakeEnds(dither ? 7u : 11u);
            Picture single;
            Picture batched;
            LineBatch batch;
            batch.Begin(batched.Target(), dither, eightLanes);
            ASSERT_TRUE(batch.Enabled());
            for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
                RasterizePrepared(single.Target(), ends[i], ends[i + 1], dither);
                batch.Add(ends[i], ends[i + 1]);
                if (i % 1002 == 0) batch.Flush();  // flushes part-way through a batch too
            }
            batch.Flush();
            int differences = 0;
            for (int yy = 0; yy < 48; ++yy) {
                for (int xx = 0; xx < 64; ++xx) {
                    differences += single.pixels.At(xx, yy) != batched.pixels.At(xx, yy) ||
                                   single.depth.At(xx, yy) != batched.depth.At(xx, yy);
                }
            }
            EXPECT_EQ(differences, 0) << (dither ? "dithered" : "rounded")
                                      << (eightLanes ? ", eight lanes" : ", four lanes");
        }
}

TEST(LineBatch, StaysOffWithoutADepthBuffer) {
    Picture picture;
    RasterTarget target = picture.Target();
    target.depth = nullptr;
    LineBatch batch;
    batch.Begin(target, false);
    EXPECT_FALSE(batch.Enabled());
}

}  // namespace
}  // namespace aseview::device
