// Line rasterization and pixel packing of the device core, on small framebuffers compared
// exactly: which pixels a segment covers, colour and depth along it, and the dither.
#include "platform/device/LineRasterizer.h"
#include "platform/device/PixelBuffer.h"
#include "platform/device/Rgb565.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace aseview::device {
namespace {

// All sixteen bits set is the top value of every 5-6-5 channel, which is what a full-white colour
// packs to.
constexpr uint16_t White = 0xFFFF;

// An 8 by 5 colour buffer cleared to 0, so any drawn non-black pixel shows, and a depth buffer
// filled with 0xFFFF, the largest stored depth, so the first line drawn passes the less-or-equal
// test everywhere.
struct SmallTarget {
    PixelBuffer pixels{8, 5, 0};
    PixelBuffer depth{8, 5, 0xFFFF};

    // Covers the whole buffer from origin 0,0. With withDepth false the rasterizer gets a null
    // depth pointer, which the tests below show turns off both the depth test and depth writes.
    RasterTarget Target(bool withDepth = true) {
        return {pixels.Data(), withDepth ? depth.Data() : nullptr, pixels.Pitch(), 0, 0,
                pixels.Width(), pixels.Height()};
    }

    // One text row per pixel row: '#' where a pixel was drawn, '.' elsewhere.
    std::vector<std::string> Picture() const {
        std::vector<std::string> rows;
        for (int y = 0; y < pixels.Height(); ++y) {
            std::string row;
            for (int x = 0; x < pixels.Width(); ++x) {
                // Only zero counts as empty, so the coverage cases draw white lines; a black pixel
                // would read as '.'.
                row += pixels.At(x, y) != 0 ? '#' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

// Defaults to mid depth and white, so the coverage cases need only the two coordinates.
ScreenPoint At(float x, float y, float depth = 0.5f, Colour colour = {1.0f, 1.0f, 1.0f}) {
    return {x, y, depth, colour};
}

struct CoverageCase {
    const char* name;
    ScreenPoint from, to;
    std::vector<std::string> expected;
};

// The ends are rounded to pixels and the line steps once per pixel along its longer axis, from the
// start pixel up to but not including the end pixel.
TEST(LineRasterizer, CoversOnePixelPerMajorStepAndLeavesOutTheLastPixel) {
    // Worked cases: "reversed" keeps x 6 and drops x 1, so the start pixel is drawn and the end
    // pixel is not. "shallow" takes 7 x steps, with y reaching 1 at x 2 and 2 at x 6. "rounded
    // ends" rounds 0.6 to 1, 4.4 to 4 and 3.4 to row 3. In "single point" both ends round to the
    // same pixel, so nothing is drawn.
    const CoverageCase cases[] = {
        {"horizontal",
         At(1, 1),
         At(6, 1),
         {"........", ".#####..", "........", "........", "........"}},
        {"reversed",
         At(6, 1),
         At(1, 1),
         {"........", "..#####.", "........", "........", "........"}},
        {"vertical",
         At(2, 0),
         At(2, 4),
         {"..#.....", "..#.....", "..#.....", "..#.....", "........"}},
        {"diagonal",
         At(0, 0),
         At(4, 4),
         {"#.......", ".#......", "..#.....", "...#....", "........"}},
        {"shallow",
         At(0, 0),
         At(7, 2),
         {"##......", "..####..", "......#.", "........", "........"}},
        {"rounded ends",
         At(0.6f, 3.4f),
         At(4.4f, 3.4f),
         {"........", "........", "........", ".###....", "........"}},
        {"cut to the target",
         At(-20, 2),
         At(30, 2),
         {"........", "........", "########", "........", "........"}},
        {"outside the target",
         At(-5, -1),
         At(20, -1),
         {"........", "........", "........", "........", "........"}},
        {"single point",
         At(3, 3),
         At(3.2f, 3.1f),
         {"........", "........", "........", "........", "........"}},
    };
    for (const CoverageCase& c : cases) {
        // A fresh target for each case, so the pictures do not accumulate.
        SmallTarget small;
        RasterizeLine(small.Target(), c.from, c.to, false);
        EXPECT_EQ(small.Picture(), c.expected) << c.name;
    }
}

TEST(LineRasterizer, InterpolatesColourAndDepthAlongTheLine) {
    SmallTarget small;
    // Runs from depth 0 black to depth 1 red over four steps, so x 4 is the left-out end and only
    // x 0 to 3 are checked.
    RasterizeLine(small.Target(), At(0, 0, 0.0f, {0, 0, 0}), At(4, 0, 1.0f, {1, 0, 0}), false);
    // t = 0, 1/4, 1/2, 3/4 of the way: red 0, 63.75, 127.5, 191.25 of 255, rounded, then 5 bits.
    const unsigned expectedRed[] = {0, 64 >> 3, 128 >> 3, 191 >> 3};
    // Depth runs 0, 1/4, 1/2 and 3/4 of the stored range; the tolerance of one allows for how that
    // fraction rounds to a stored value.
    const uint16_t expectedDepth[] = {0, 16384, 32768, 49151};
    for (int x = 0; x < 4; ++x) {
        // Shifting the 5-bit value back up by 3 gives an 8-bit input that packs to the same pixel;
        // for example 191 >> 3 = 23, passed in as 184.
        EXPECT_EQ(small.pixels.At(x, 0), PackRgb565(expectedRed[x] << 3, 0, 0)) << x;
        EXPECT_NEAR(small.depth.At(x, 0), expectedDepth[x], 1) << x;
    }
}

// Both lines cover row 2 at constant depths 0.25 and 0.75. In either order the near red one must
// own every pixel and its depth: the far one fails the test when drawn second and is overwritten
// when drawn first.
TEST(LineRasterizer, DepthTestKeepsTheNearerOfTwoLinesWhicheverComesFirst) {
    const Colour red{1, 0, 0};
    const Colour blue{0, 0, 1};
    for (const bool nearFirst : {true, false}) {
        SmallTarget small;
        const ScreenPoint nearFrom = At(0, 2, 0.25f, red), nearTo = At(8, 2, 0.25f, red);
        const ScreenPoint farFrom = At(0, 2, 0.75f, blue), farTo = At(8, 2, 0.75f, blue);
        if (nearFirst) {
            RasterizeLine(small.Target(), nearFrom, nearTo, false);
            RasterizeLine(small.Target(), farFrom, farTo, false);
        } else {
            RasterizeLine(small.Target(), farFrom, farTo, false);
            RasterizeLine(small.Target(), nearFrom, nearTo, false);
        }
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(small.pixels.At(x, 2), PackRgb565(255, 0, 0))
                << x << " near first " << nearFirst;
            EXPECT_EQ(small.depth.At(x, 2), DepthToStored(0.25f));
        }
    }
}

// Two lines at equal depth: the second, green, replaces the first. Then a line at 0.9, farther
// than the stored 0.5, still draws because no depth buffer is given.
TEST(LineRasterizer, EqualDepthPassesAndNoDepthBufferMeansNoTest) {
    SmallTarget small;
    RasterizeLine(small.Target(), At(0, 1, 0.5f, {1, 0, 0}), At(8, 1, 0.5f, {1, 0, 0}), false);
    RasterizeLine(small.Target(), At(0, 1, 0.5f, {0, 1, 0}), At(8, 1, 0.5f, {0, 1, 0}), false);
    EXPECT_EQ(small.pixels.At(3, 1), PackRgb565(0, 255, 0));  // less-or-equal lets it through

    RasterizeLine(small.Target(false), At(0, 1, 0.9f, {0, 0, 1}), At(8, 1, 0.9f, {0, 0, 1}), false);
    EXPECT_EQ(small.pixels.At(3, 1), PackRgb565(0, 0, 255));
    EXPECT_EQ(small.depth.At(3, 1), DepthToStored(0.5f));  // untouched without depth testing
}

// The colour at x is the end colour times (8 - x)/8, clamped only afterwards; at x 6 that is 2 *
// 2/8 = 0.5, packed as 128. Clamping the 2.0 end before interpolating would have left x 3 at only
// 5/8 grey.
TEST(LineRasterizer, ColoursAboveOneClampAfterInterpolation) {
    SmallTarget small;
    // 2.0 at one end (a lit colour plus a full highlight) stays white for most of the way.
    RasterizeLine(small.Target(), At(0, 0, 0.5f, {2, 2, 2}), At(8, 0, 0.5f, {0, 0, 0}), false);
    EXPECT_EQ(small.pixels.At(0, 0), White);
    EXPECT_EQ(small.pixels.At(3, 0), White);                      // 2 * 5/8 = 1.25 before the clamp
    EXPECT_EQ(small.pixels.At(6, 0), PackRgb565(128, 128, 128));  // 0.5
}

// Each bad point (NaN x, infinite y, a coordinate of 1e30, NaN depth, NaN red) is tried as start
// and as end, with the last argument false and true, and none may leave a single pixel.
TEST(LineRasterizer, IgnoresNonFiniteAndAbsurdCoordinates) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const ScreenPoint bad[] = {At(nan, 1), At(1, inf), At(1e30f, 1), At(2, 2, nan),
                               At(1, 1, 0.5f, {nan, 0, 0})};
    for (const ScreenPoint& point : bad) {
        SmallTarget small;
        RasterizeLine(small.Target(), point, At(4, 4), false);
        RasterizeLine(small.Target(), At(4, 4), point, true);
        for (const std::string& row : small.Picture())
            EXPECT_EQ(row, "........");
    }
}

// Step is one unit of a 5- or 6-bit channel in the fixed-point form PackFixedChannels takes, with
// ChannelFractionBits bits below it.
TEST(Rgb565, DitherKeepsWhiteAndBlackAndMixesInBetweenInProportion) {
    constexpr int32_t Step = int32_t{1} << ChannelFractionBits;
    int brighter = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The bias depends on the position in a 4 by 4 pattern, so the two loops visit each of
            // its 16 entries once.
            const uint32_t bias = DitherBias(x, y);
            // Full 31 and 63 must stay white, and zero must stay black, under every bias, so the
            // dither never darkens white or lights up black.
            EXPECT_EQ(PackFixedChannels(31 * Step, 63 * Step, 31 * Step, bias), White);
            EXPECT_EQ(PackFixedChannels(62 * Step, 126 * Step, 62 * Step, bias), White);  // clamped
            EXPECT_EQ(PackFixedChannels(0, 0, 0, bias), 0);
            // Half-way between red steps 0 and 1: half of the pattern takes each.
            const unsigned red = PackFixedChannels(Step / 2, 0, 0, bias) >> 11;
            // Shifting by 11 keeps only the red field; a half step may come out as 0 or 1 but
            // never higher.
            EXPECT_LE(red, 1u);
            brighter += static_cast<int>(red);
        }
    }
    // Exactly 8 of the 16 biases push a half step up, so over the pattern the area shows half of
    // red step 1.
    EXPECT_EQ(brighter, 8);
    EXPECT_EQ(PackFixedChannels(Step / 2, Step / 2 - 1, 0, RoundingBias), 0x0800);  // rounds
    // Full 8-bit red and green fill their own fields: 0xF800 is red 31 from bit 11 up, and 0x07E0
    // is green 63 from bit 5 up.
    EXPECT_EQ(PackRgb565(255, 0, 0), 0xF800);
    EXPECT_EQ(PackRgb565(0, 255, 0), 0x07E0);
    // The low byte of a colour value lands in blue, so 0x00FFFFFF is white and 0xFF0000FF is blue
    // alone.
    EXPECT_EQ(PackColourValue(0x00FFFFFFu), White);
    EXPECT_EQ(PackColourValue(0xFF0000FFu), 0x001F);  // alpha ignored
}

// PixelRect is left, top, right, bottom with the right and bottom edges excluded; {0, y, 2, y + 1}
// below fills just row y.
TEST(PixelBuffer, CopiesOnlyRectanglesThatFitAndFillsCutToTheBuffer) {
    PixelBuffer source(4, 3, 7);
    PixelBuffer destination(4, 3, 0);
    EXPECT_TRUE(CopyRect(destination, 0, 0, source, source.Bounds()));
    EXPECT_EQ(destination.At(3, 2), 7);

    // Each fails a bound: right 5 past width 4, left -1, right 1 before left 3, and bottom 4 past
    // height 3.
    const PixelRect wrong[] = {{0, 0, 5, 3}, {-1, 0, 2, 2}, {3, 0, 1, 2}, {0, 0, 4, 4}};
    for (const PixelRect& rect : wrong) {
        EXPECT_FALSE(CopyRect(destination, 0, 0, source, rect));
    }
    EXPECT_FALSE(CopyRect(destination, 1, 0, source, source.Bounds()));  // would spill over
    // A destination origin left of the buffer is refused, even for a one-pixel source.
    EXPECT_FALSE(CopyRect(destination, -1, 0, source, {0, 0, 1, 1}));

    // The fill is cut to x 0 to 1 and rows 1 to 2 rather than refused, so the pixels outside it
    // keep the 7 from the copy.
    FillRect(destination, {-10, 1, 2, 100}, 9);
    EXPECT_EQ(destination.At(0, 1), 9);
    EXPECT_EQ(destination.At(1, 2), 9);
    EXPECT_EQ(destination.At(2, 1), 7);
    EXPECT_EQ(destination.At(0, 0), 7);
}

// The rows hold 1 to 4, and copying rows 0 to 2 one row down gives 1, 1, 2, 3. Copying the top row
// first without reading ahead would spread row 0 down and give 1, 1, 1, 1.
TEST(PixelBuffer, OverlappingCopyWithinOneBufferReadsBeforeItWrites) {
    PixelBuffer buffer(2, 4, 0);
    for (int y = 0; y < 4; ++y)
        FillRect(buffer, {0, y, 2, y + 1}, static_cast<uint16_t>(y + 1));
    ASSERT_TRUE(CopyRect(buffer, 0, 1, buffer, {0, 0, 2, 3}));
    EXPECT_EQ(buffer.At(0, 0), 1);
    EXPECT_EQ(buffer.At(0, 1), 1);
    EXPECT_EQ(buffer.At(0, 2), 2);
    EXPECT_EQ(buffer.At(0, 3), 3);
}

}  // namespace
}  // namespace aseview::device
