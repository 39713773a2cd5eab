// TextOutA on a surface device context: glyph cells drawn black on white from (x, y), only the
// characters asked for, clipped to the surface with nothing written outside it.
#include "platform/win32/Font8x16.h"
#include "platform/win32/SurfaceDC.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace aseview::testing {
namespace {

// Untouched differs from both Black and White, so any pixel the drawing code writes, including a
// white background pixel, no longer reads as Untouched.
constexpr uint16_t Black = 0x0000;
constexpr uint16_t White = 0xFFFF;
constexpr uint16_t Untouched = 0x1234;

// A surface of width x height inside a larger buffer whose margin must never change.
class GuardedSurface {
  public:
    // The buffer has pitch_ columns and height + 2 * Margin rows, all filled with Untouched; a 40
    // by 32 surface gives a pitch of 88 and 80 rows, 7040 pixels.
    GuardedSurface(int width, int height)
        : width_(width), height_(height), pitch_(width + 2 * Margin),
          buffer_(static_cast<size_t>(pitch_) * (height + 2 * Margin), Untouched) {
        // The context gets a pointer Margin rows down and Margin columns in, with pitch_ as its
        // row stride, so surface pixel (0, 0) is buffer_[Margin * pitch_ + Margin]: 24 * 88 + 24 =
        // 2136 for a 40-wide surface.
        dc_ = gdi::CreateSurfaceDC(&buffer_[Margin * pitch_ + Margin], width, height, pitch_);
    }
    // The destructor body runs before buffer_ is destroyed, so the context is released while its
    // pixels still exist.
    ~GuardedSurface() { gdi::DeleteSurfaceDC(dc_); }
    // A copy would hold the same handle, and both destructors would delete it.
    GuardedSurface(const GuardedSurface&) = delete;
    GuardedSurface& operator=(const GuardedSurface&) = delete;

    HDC dc() const { return dc_; }
    // Coordinates from -Margin up to width_ or height_ plus Margin minus one reach the guard
    // border as well as the surface.
    uint16_t At(int x, int y) const { return buffer_[(y + Margin) * pitch_ + x + Margin]; }
    bool MarginUntouched() const {
        for (int y = -Margin; y < height_ + Margin; ++y) {
            for (int x = -Margin; x < width_ + Margin; ++x) {
                const bool inside = x >= 0 && x < width_ && y >= 0 && y < height_;
                if (!inside && At(x, y) != Untouched) return false;
            }
        }
        return true;
    }
    // Whether the cell at (left, top) shows `character`, for the part inside the surface.
    bool ShowsGlyph(long long left, long long top, char character) const {
        const uint8_t* rows = gdi::GlyphRows(static_cast<unsigned char>(character));
        for (int row = 0; row < gdi::GlyphHeight; ++row) {
            for (int column = 0; column < gdi::GlyphWidth; ++column) {
                const long long x = left + column;
                const long long y = top + row;
                if (x < 0 || x >= width_ || y < 0 || y >= height_) continue;
                // Bit 7 of a row byte is the leftmost column: column 0 tests 0x80, column 3 tests
                // 0x10.
                const bool ink = (rows[row] & (0x80 >> column)) != 0;
                if (At(static_cast<int>(x), static_cast<int>(y)) != (ink ? Black : White)) {
                    return false;
                }
            }
        }
        return true;
    }

  private:
    static constexpr int Margin = 24;
    int width_;
    int height_;
    int pitch_;
    std::vector<uint16_t> buffer_;
    HDC dc_ = nullptr;
};

TEST(TextOutTest, DrawsDigitsFromTheTopLeftCornerBlackOnWhite) {
    GuardedSurface surface(120, 40);
    ASSERT_NE(surface.dc(), nullptr);
    ASSERT_TRUE(TextOutA(surface.dc(), 10, 10, "0123456789", 10));

    for (int i = 0; i < 10; ++i) {
        // Cells are 8 pixels apart, so digit i starts at column 10 + 8 * i, and the tenth cell
        // covers columns 82 to 89.
        EXPECT_TRUE(surface.ShowsGlyph(10 + 8 * i, 10, static_cast<char>('0' + i))) << i;
    }
    // Only the cells were painted.
    EXPECT_EQ(surface.At(9, 10), Untouched);
    // Column 90 is the first column right of the last cell, column 9 the last one left of the
    // first; row 9 is above the cells and row 26 below them.
    EXPECT_EQ(surface.At(90, 10), Untouched);
    EXPECT_EQ(surface.At(10, 9), Untouched);
    EXPECT_EQ(surface.At(10, 26), Untouched);
    EXPECT_TRUE(surface.MarginUntouched());
}

TEST(TextOutTest, AShorterTextDrawsOnlyItsOwnCharacters) {
    GuardedSurface surface(64, 32);
    // The second call writes two cells over the first three, so the third cell keeps the '3' from
    // the first call.
    TextOutA(surface.dc(), 10, 10, "123", 3);
    TextOutA(surface.dc(), 10, 10, "57", 2);

    EXPECT_TRUE(surface.ShowsGlyph(10, 10, '5'));
    EXPECT_TRUE(surface.ShowsGlyph(18, 10, '7'));
    EXPECT_TRUE(surface.ShowsGlyph(26, 10, '3'));  // left from before: not part of "57"
}

TEST(TextOutTest, ClipsAtEveryEdgeWithoutWritingOutside) {
    struct Case {
        int x;
        int y;
    };
    const std::string text = "Hg|_@";
    // The cases cut the text at each edge, put it wholly outside, and use int extremes, where x +
    // 8 * i would overflow in int arithmetic.
    for (const Case& c : {Case{-3, 4}, Case{-12, -5}, Case{30, 20}, Case{36, -15}, Case{0, 24},
                          Case{-20, 0}, Case{40, 0}, Case{0, 32}, Case{INT_MIN, INT_MIN},
                          Case{INT_MAX - 3, 0}, Case{0, INT_MAX}, Case{-2147483640, 0}}) {
        GuardedSurface surface(40, 32);
        // The call still reports success when no part of the text lands on the surface.
        ASSERT_TRUE(TextOutA(surface.dc(), c.x, c.y, text.c_str(), static_cast<int>(text.size())));
        EXPECT_TRUE(surface.MarginUntouched()) << c.x << "," << c.y;
        for (int i = 0; i < static_cast<int>(text.size()); ++i) {
            const long long left = static_cast<long long>(c.x) + 8LL * i;
            // A cell is checked only if one of its columns lies in 0 to 39; with x = -12, cell 0
            // at -12 is skipped and cell 1 at -4 shows its columns 4 to 7 at surface columns 0 to
            // 3.
            if (left <= -8 || left >= 40) continue;
            EXPECT_TRUE(surface.ShowsGlyph(left, c.y, text[i]))
                << c.x << "," << c.y << " cell " << i;
        }
    }
}

TEST(TextOutTest, RefusesBadHandlesAndArguments) {
    GuardedSurface surface(32, 32);
    // A count of 0 succeeds even with a null string.
    EXPECT_TRUE(TextOutA(surface.dc(), 0, 0, "", 0));
    EXPECT_TRUE(TextOutA(surface.dc(), 0, 0, nullptr, 0));
    EXPECT_EQ(surface.At(0, 0), Untouched);  // a count of 0 draws nothing
    EXPECT_FALSE(TextOutA(surface.dc(), 0, 0, nullptr, 1));
    EXPECT_FALSE(TextOutA(surface.dc(), 0, 0, "ab", -1));
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "a", 1));
    // A handle never returned by CreateSurfaceDC is refused.
    EXPECT_FALSE(TextOutA(reinterpret_cast<HDC>(0x5A5A5A), 0, 0, "a", 1));

    uint16_t pixels[16 * 16];
    const HDC released = gdi::CreateSurfaceDC(pixels, 16, 16, 16);
    gdi::DeleteSurfaceDC(released);
    EXPECT_FALSE(TextOutA(released, 0, 0, "a", 1));  // used after release: refused
    EXPECT_EQ(surface.At(0, 0), Untouched);

    EXPECT_EQ(gdi::CreateSurfaceDC(nullptr, 16, 16, 16), nullptr);
    EXPECT_EQ(gdi::CreateSurfaceDC(pixels, 0, 16, 16), nullptr);
    EXPECT_EQ(gdi::CreateSurfaceDC(pixels, 16, -1, 16), nullptr);
    // A pitch below the width is refused.
    EXPECT_EQ(gdi::CreateSurfaceDC(pixels, 16, 16, 15), nullptr);
}

TEST(TextOutTest, ContextsRunOutWithoutHarmAndComeBackWhenReleased) {
    uint16_t pixels[8 * 16];
    std::vector<HDC> contexts;
    // Creation comes before the size check, so each pass asks for a new context; the cap of 1000
    // only keeps the loop finite, and the assertion below requires creation to fail first.
    for (HDC dc;
         (dc = gdi::CreateSurfaceDC(pixels, 8, 16, 8)) != nullptr && contexts.size() < 1000;) {
        contexts.push_back(dc);
    }
    ASSERT_LT(contexts.size(), 1000u);
    ASSERT_FALSE(contexts.empty());
    gdi::DeleteSurfaceDC(contexts.back());
    contexts.pop_back();
    // Releasing one context makes room for exactly this one more.
    const HDC again = gdi::CreateSurfaceDC(pixels, 8, 16, 8);
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(TextOutA(again, 0, 0, "x", 1));
    gdi::DeleteSurfaceDC(again);
    for (HDC dc : contexts)
        gdi::DeleteSurfaceDC(dc);
}

TEST(FontTest, EveryPrintableCharacterHasItsOwnVisibleGlyph) {
    std::set<std::vector<uint8_t>> seen;
    // The 94 characters from 0x21 to 0x7E must each have a non-empty glyph unlike every other.
    for (int character = 0x21; character <= 0x7E; ++character) {
        const uint8_t* rows = gdi::GlyphRows(static_cast<unsigned char>(character));
        const std::vector<uint8_t> glyph(rows, rows + gdi::GlyphHeight);
        EXPECT_NE(glyph, std::vector<uint8_t>(gdi::GlyphHeight, 0)) << char(character);
        EXPECT_TRUE(seen.insert(glyph).second) << "same glyph twice: " << char(character);
    }
    const uint8_t* box = gdi::GlyphRows(0x7F);
    // 0x7F and 0x01 get the same row pointer, a glyph that none of the printable characters shows.
    EXPECT_EQ(box, gdi::GlyphRows(0x01));
    EXPECT_EQ(seen.count(std::vector<uint8_t>(box, box + gdi::GlyphHeight)), 0u);
}

}  // namespace
}  // namespace aseview::testing
