// Drawing shared with the helper thread against drawing on one thread: the same line lists
// must leave the same pixels and depths, bit for bit, wherever the rows are split.
#include "platform/device/LineListDrawer.h"
#include "platform/device/PixelBuffer.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace aseview::device {
namespace {

constexpr int Width = 200, Height = 150;

struct Picture {
    PixelBuffer pixels{Width, Height, 0xFFFF};
    PixelBuffer depth{Width, Height, 0xFFFF};

    // The viewport's rectangle, inset so that cuts at its edges show.
    RasterTarget Target() {
        return {pixels.Data(), depth.Data(), pixels.Pitch(), 3, 4, Width - 5, Height - 2};
    }
};

// A mesh-like list: short segments that cross one another (drawing order shows where they
// meet at equal depth), long ones across the whole view, steep ones across any split row,
// and ends beyond the view's sides and the near and far planes, which are cut.
struct LineList {
    std::vector<ModelVertex> vertices;
    std::vector<uint16_t> indices;
};

LineList MakeLineList(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> position(-1.15f, 1.15f), depth(-0.1f, 1.1f);
    std::uniform_real_distribution<float> nudge(-0.06f, 0.06f), normal(-1.0f, 1.0f);
    LineList list;
    for (int i = 0; i < 3000; ++i) {
        ModelVertex from{position(random),
                         position(random),
                         depth(random) * 0.5f + 0.25f,
                         normal(random),
                         normal(random),
                         normal(random),
                         0.0f,
                         0.0f};
        ModelVertex to = from;
        to.nx = normal(random);
        if (i % 5 == 0) {
            to.x = position(random);
            to.y = position(random);
            to.z = depth(random);
        } else {
            to.x += nudge(random);
            to.y += nudge(random) * (i % 3 == 0 ? 8.0f : 1.0f);
        }
        if (i % 7 == 0) to.z = from.z;  // equal depths where lines meet
        list.vertices.push_back(from);
        list.vertices.push_back(to);
    }
    for (std::size_t k = 0; k < list.vertices.size(); ++k)
        list.indices.push_back(static_cast<uint16_t>(k));
    // Segments reusing ends of earlier ones, in reverse: the same pixels drawn again later.
    for (std::size_t k = 0; k + 1 < 800; k += 2) {
        list.indices.push_back(static_cast<uint16_t>(k + 1));
        list.indices.push_back(static_cast<uint16_t>(k));
    }
    return list;
}

DrawSettings MakeSettings(bool dither, bool flatShading) {
    DrawSettings settings{};
    settings.worldViewProjection = IdentityMatrix();
    settings.viewport = {3, 4, Width - 8, Height - 6, -1.0f, 1.0f, 2.0f, 2.0f, 0.0f, 1.0f};
    settings.lit = true;
    const LightSource light{LightKind::Directional, {1.0f, 1.0f, 1.0f}, {0, 0, 0}, {0, -1, 0.5f}};
    const MaterialColours material{
        {0.2f, 0.5f, 0.8f}, {0, 0, 0}, {0.9f, 0.9f, 0.9f}, {0.3f, 0.3f, 0.3f}, 10.0f};
    settings.lighting =
        PrepareLighting(material, {0, 0, 0}, &light, 1, IdentityMatrix(), IdentityMatrix(), true);
    settings.dither = dither;
    settings.flatShading = flatShading;
    return settings;
}

int Differences(const Picture& a, const Picture& b) {
    int differences = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            differences +=
                a.pixels.At(x, y) != b.pixels.At(x, y) || a.depth.At(x, y) != b.depth.At(x, y);
        }
    }
    return differences;
}

TEST(SharedDrawing, LeavesThePixelsOfOneThreadWhereverTheRowsSplit) {
    LineListDrawer alone(false);
    LineListDrawer shared(true);
    // Splits at and beyond the edges, and across the middle where many lines cross.
    const std::optional<int> splits[] = {0, 4, 5, 60, 61, 75, 147, 148, 500};
    for (const bool dither : {false, true})
        for (const bool flat : {false, true}) {
            const LineList list = MakeLineList(dither ? 3u : 5u);
            const DrawSettings settings = MakeSettings(dither, flat);
            Picture expected;
            alone.Draw(settings, expected.Target(), list.vertices.data(), list.vertices.size(),
                       list.indices.data(), list.indices.size());
            for (const std::optional<int>& split : splits) {
                Picture actual;
                shared.SetSplitRowForTesting(split);
                shared.Draw(settings, actual.Target(), list.vertices.data(), list.vertices.size(),
                            list.indices.data(), list.indices.size());
                EXPECT_EQ(Differences(expected, actual), 0)
                    << "split " << split.value_or(-1) << (dither ? ", dithered" : "")
                    << (flat ? ", flat" : "");
            }
        }
}

TEST(SharedDrawing, SplitsWhereItBalancesTheVerticesWithTheSamePixels) {
    LineListDrawer alone(false);
    LineListDrawer shared(true);
    const LineList list = MakeLineList(9u);
    const DrawSettings settings = MakeSettings(true, false);
    Picture expected, actual;
    alone.Draw(settings, expected.Target(), list.vertices.data(), list.vertices.size(),
               list.indices.data(), list.indices.size());
    shared.Draw(settings, actual.Target(), list.vertices.data(), list.vertices.size(),
                list.indices.data(), list.indices.size());
    EXPECT_EQ(Differences(expected, actual), 0);
}

}  // namespace
}  // namespace aseview::device
