// The window-surface scaler: where the picture lands in windows of several shapes, and that
// every window pixel is the picture pixel under its centre, converted, with black bars around.
#include "platform/display/PictureScaler.h"
#include "platform/display/Display.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace aseview::testing {
namespace {

using display::PictureHeight;
using display::PictureWidth;
using display::ScaledArea;
using display::WindowPixelFormat;

// The fields are bytes per pixel, the red, green and blue shifts, and bits ORed into every pixel;
// the alpha byte is set only in the two formats that carry one, and Abgr8888 swaps the red and
// blue shifts of Argb8888.
constexpr WindowPixelFormat Xrgb8888{4, 16, 8, 0, 0};
constexpr WindowPixelFormat Argb8888{4, 16, 8, 0, 0xFF000000u};
constexpr WindowPixelFormat Abgr8888{4, 0, 8, 16, 0xFF000000u};
constexpr WindowPixelFormat Rgb565{2, 11, 5, 0, 0};

// Each case is a window size and the area the picture must fill. For 1920 x 1080 the height sets
// the scale: 1080 * 4 / 3 = 1440 wide, leaving (1920 - 1440) / 2 = 240 on each side. For 1280 x
// 1024 the width sets it: 960 high, (1024 - 960) / 2 = 32 above. 641 x 480 leaves a one-pixel bar
// that halves to x = 0, and a zero width gives an empty area.
TEST(PictureScalerTest, FitsThePictureCentredWithBarsOnTheLongSide) {
    struct Case {
        int width, height;
        ScaledArea area;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},       {1024, 768, {0, 0, 1024, 768}},
        {1920, 1080, {240, 0, 1440, 1080}}, {1280, 1024, {0, 32, 1280, 960}},
        {320, 240, {0, 0, 320, 240}},       {641, 480, {0, 0, 640, 480}},
        {1, 1000, {0, 499, 1, 1}},          {0, 480, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const ScaledArea area = display::FitPicture(c.width, c.height);
        EXPECT_EQ(area.x, c.area.x) << c.width << "x" << c.height;
        EXPECT_EQ(area.y, c.area.y) << c.width << "x" << c.height;
        EXPECT_EQ(area.width, c.area.width) << c.width << "x" << c.height;
        EXPECT_EQ(area.height, c.area.height) << c.width << "x" << c.height;
    }
}

// The window pixel a plain per-pixel reading gives: the source under the pixel's centre,
// each channel widened by repeating its top bits, black outside the area.
uint32_t ExpectedPixel(const std::vector<uint16_t>& picture, const WindowPixelFormat& format,
                       const ScaledArea& area, int x, int y) {
    // Outside the area only the format's opaque bits remain: black, with alpha set where the
    // format has one.
    if (x < area.x || y < area.y || x >= area.x + area.width || y >= area.y + area.height) {
        return format.opaque;
    }
    // This is floor((x - area.x + 0.5) * PictureWidth / area.width), the source column under the
    // pixel's centre; when area.width equals PictureWidth it reduces to x - area.x, so pixels map
    // one to one.
    const int sx = static_cast<int>((2.0 * (x - area.x) + 1) * PictureWidth / (2.0 * area.width));
    const int sy = static_cast<int>((2.0 * (y - area.y) + 1) * PictureHeight / (2.0 * area.height));
    const uint16_t pixel = picture[static_cast<std::size_t>(sy) * PictureWidth + sx];
    // For the two-byte format the source's 565 value is expected unchanged.
    if (format.bytesPerPixel == 2) return pixel;
    // Repeating the top bits makes full channels full: r = 31 gives 248 | 7 = 255 and g = 63 gives
    // 252 | 3 = 255, so 0xFFFF becomes full white; r = 16 gives 128 | 4 = 132.
    const uint32_t r = pixel >> 11, g = (pixel >> 5) & 63, b = pixel & 31;
    return ((r << 3 | r >> 2) << format.redShift) | ((g << 2 | g >> 4) << format.greenShift) |
           ((b << 3 | b >> 2) << format.blueShift) | format.opaque;
}

TEST(PictureScalerTest, EveryWindowPixelIsThePicturePixelUnderItsCentre) {
    std::vector<uint16_t> picture(static_cast<std::size_t>(PictureWidth) * PictureHeight);
    // A fixed seed gives the same random picture on every run.
    std::mt19937 random(14);
    for (uint16_t& pixel : picture)
        pixel = static_cast<uint16_t>(random());
    picture[0] = 0xFFFF;  // white must come out full white
    struct Case {
        int width, height;
        WindowPixelFormat format;
    };
    const Case cases[] = {{640, 480, Xrgb8888}, {1024, 768, Argb8888}, {1920, 1080, Abgr8888},
                          {1280, 1024, Rgb565}, {333, 517, Argb8888},  {100, 75, Xrgb8888}};
    for (const Case& c : cases) {
        const int bytes = c.format.bytesPerPixel;
        // Twelve spare bytes per row let the check below see whether the scaler writes past each
        // row's end.
        const int pitch = c.width * bytes + 12;  // rows padded, as surfaces may be
        // The 0xAB fill marks bytes the scaler never wrote.
        std::vector<uint8_t> window(static_cast<std::size_t>(pitch) * c.height, 0xAB);
        display::PictureScaler scaler;
        ASSERT_TRUE(scaler.Configure(c.width, c.height, pitch, c.format));
        scaler.Scale(picture.data(), PictureWidth, window.data());
        const ScaledArea area = display::FitPicture(c.width, c.height);
        long wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const uint8_t* at = window.data() + static_cast<std::size_t>(y) * pitch + x * bytes;
                const uint32_t actual = bytes == 2 ? *reinterpret_cast<const uint16_t*>(at)
                                                   : *reinterpret_cast<const uint32_t*>(at);
                wrong += actual != ExpectedPixel(picture, c.format, area, x, y);
            }
            // The padding at the end of each row is left alone.
            wrong += window[static_cast<std::size_t>(y) * pitch + c.width * bytes] != 0xAB;
        }
        // The count covers both wrong pixels and overwritten padding bytes.
        EXPECT_EQ(wrong, 0) << c.width << "x" << c.height << " in " << bytes << " bytes";
        // In the 640 x 480 case with four bytes the area starts at the window's corner and maps
        // one to one, so window pixel (0, 0) is picture[0]; Xrgb8888 sets no alpha, so white reads
        // 0x00FFFFFF.
        if (c.width == 640 && c.format.bytesPerPixel == 4) {
            EXPECT_EQ(*reinterpret_cast<const uint32_t*>(window.data()), 0xFFFFFFu);
        }
    }
}

TEST(PictureScalerTest, RefusesWhatItCannotWrite) {
    display::PictureScaler scaler;
    // Three bytes per pixel is refused.
    EXPECT_FALSE(scaler.Configure(640, 480, 640 * 3, {3, 16, 8, 0, 0}));  // 24-bit packed
    EXPECT_FALSE(scaler.Configure(640, 480, 640 * 4, {4, 18, 8, 0, 0}));  // 10-bit channels
    // 639 * 4 bytes cannot hold 640 pixels of four bytes.
    EXPECT_FALSE(scaler.Configure(640, 480, 639 * 4, Xrgb8888));          // pitch too short
    EXPECT_FALSE(scaler.Configure(0, 480, 0, Xrgb8888));
    // After only refused Configure calls the scaler stays unconfigured.
    EXPECT_FALSE(scaler.Configured());
    std::vector<uint32_t> window(4, 0x12345678u);
    std::vector<uint16_t> picture(static_cast<std::size_t>(PictureWidth) * PictureHeight);
    scaler.Scale(picture.data(), PictureWidth, window.data());  // not configured: no writes
    EXPECT_EQ(window[0], 0x12345678u);
}

}  // namespace
}  // namespace aseview::testing
