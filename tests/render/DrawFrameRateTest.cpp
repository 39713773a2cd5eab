// The frame-rate overlay with an injected clock: when the number changes, what it counts, what
// is written at (10, 10), and that the clock's top and wrap-around neither overflow nor freeze.
#include "render/DrawFrameRate.h"
#include "platform/win32/SurfaceDC.h"
#include "platform/win32/TimeSource.h"
#include "tests/render/FakeDirectX.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using frame_fakes::MockSurface;
using testing::_;
using testing::DoAll;
using testing::NiceMock;
using testing::Return;
using testing::SetArgPointee;

constexpr int Width = 128;  // room for 11 cells of 8 x 16 from (10, 10)
constexpr int Height = 32;
constexpr uint16_t Backdrop = 0x7BEF;  // grey: the text's white cells stand out on it
using Picture = std::array<uint16_t, Width * Height>;

uint32_t clockReading = 0;

class DrawFrameRateTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetFrameRateOverlay();
        aseview::win32::SetTimeSourceForTesting([] { return clockReading; });
        dc = aseview::gdi::CreateSurfaceDC(picture.data(), Width, Height, Width);
        ON_CALL(surface, GetDC(_)).WillByDefault(DoAll(SetArgPointee<0>(dc), Return(DD_OK)));
    }
    void TearDown() override {
        aseview::gdi::DeleteSurfaceDC(dc);
        aseview::win32::SetTimeSourceForTesting(nullptr);
        ResetFrameRateOverlay();
    }

    // Draws one frame's overlay at clock `now` on a fresh backdrop and reads back its text.
    std::string FrameAt(uint32_t now) {
        picture.fill(Backdrop);
        clockReading = now;
        DrawFrameRate(&surface);
        return ShownText();
    }
    void FramesAt(uint32_t now, int count) {
        for (int i = 0; i < count; ++i)
            FrameAt(now);
    }

    // Reads the cells from (10, 10) rightwards until one is untouched backdrop; a cell that is
    // not a digit reads as '?'.
    std::string ShownText() const {
        std::string text;
        for (int cell = 0; cell < 11; ++cell) {
            const int left = 10 + 8 * cell;
            if (CellIsBackdrop(picture, left)) break;
            text += ReadCell(left);
        }
        return text;
    }

    static bool CellIsBackdrop(const Picture& p, int left) {
        for (int y = 10; y < 26; ++y) {
            for (int x = left; x < left + 8; ++x) {
                if (p[y * Width + x] != Backdrop) return false;
            }
        }
        return true;
    }

    char ReadCell(int left) const {
        for (char candidate : std::string("0123456789-")) {
            Picture reference;
            reference.fill(Backdrop);
            HDC referenceDC = aseview::gdi::CreateSurfaceDC(reference.data(), Width, Height, Width);
            TextOutA(referenceDC, left, 10, &candidate, 1);
            aseview::gdi::DeleteSurfaceDC(referenceDC);
            bool same = true;
            for (int y = 10; y < 26 && same; ++y) {
                for (int x = left; x < left + 8; ++x) {
                    same = same && picture[y * Width + x] == reference[y * Width + x];
                }
            }
            if (same) return candidate;
        }
        return '?';
    }

    NiceMock<MockSurface> surface;
    Picture picture{};
    HDC dc = nullptr;
};

// An update at T; T + 1000 is not yet "more than 1000 ms later", T + 1001 is, and it counts
// both frames since T. The same must hold where a signed `T + 1000` would overflow, across the
// 32-bit wrap, and when the clock starts in the upper half of its range.
class FrameRateClockTest : public DrawFrameRateTest,
                           public testing::WithParamInterface<uint32_t> {};

TEST_P(FrameRateClockTest, ReplacesTheNumberOnlyMoreThan1000MsAfterTheLastUpdate) {
    const uint32_t t = GetParam();
    EXPECT_EQ(FrameAt(t), "1");  // the first reading above 1000 updates at once
    EXPECT_EQ(FrameAt(t + 1000u), "1");
    EXPECT_EQ(FrameAt(t + 1001u), "2");
    EXPECT_EQ(FrameAt(t + 1001u + 1000u), "2");
    EXPECT_EQ(FrameAt(t + 1001u + 1001u), "2");
}

INSTANTIATE_TEST_SUITE_P(ClockReadings, FrameRateClockTest,
                         testing::Values(5000u, 0x7FFFFE00u, 0x80000000u, 0xFFFFFE00u,
                                         0xFFFFFFFFu));

TEST_F(DrawFrameRateTest, CountsTheFramesOfThePeriodIncludingTheOneThatUpdates) {
    FrameAt(10000);
    FramesAt(10500, 58);
    EXPECT_EQ(FrameAt(11001), "59");
}

TEST_F(DrawFrameRateTest, AShorterNumberReplacesALongerOneWhole) {
    FrameAt(10000);
    FramesAt(10500, 122);
    EXPECT_EQ(FrameAt(11001), "123");
    FramesAt(11500, 56);
    EXPECT_EQ(FrameAt(12002), "57");
}

TEST_F(DrawFrameRateTest, WritesNothingBeforeTheFirstUpdate) {
    EXPECT_CALL(surface, ReleaseDC(dc)).Times(2);  // the context is still taken and given back
    EXPECT_EQ(FrameAt(700), "");
    EXPECT_EQ(FrameAt(1000), "");  // 0 + 1000 is not more than 1000 ms after the start
    EXPECT_TRUE(CellIsBackdrop(picture, 10));
}

TEST_F(DrawFrameRateTest, WithoutADeviceContextDrawsAndReleasesNothingButStillCounts) {
    EXPECT_CALL(surface, GetDC(_)).WillOnce(Return(DDERR_DCALREADYCREATED));
    EXPECT_CALL(surface, ReleaseDC(_)).Times(0);
    EXPECT_EQ(FrameAt(5000), "");
    testing::Mock::VerifyAndClearExpectations(&surface);

    ON_CALL(surface, GetDC(_)).WillByDefault(DoAll(SetArgPointee<0>(dc), Return(DD_OK)));
    EXPECT_EQ(FrameAt(5500), "1");  // the update at 5000 happened all the same
    EXPECT_EQ(FrameAt(6001), "2");
}

}  // namespace
