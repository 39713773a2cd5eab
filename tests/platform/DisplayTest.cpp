// The display: settings from the environment, no silent fallback to headless, the kept picture,
// the screenshot at the end, PNG writing and the mapping of SDL keys to virtual keys.
#include "platform/display/Display.h"
#include "platform/display/DisplaySettings.h"
#include "platform/display/SdlKeys.h"
#include "platform/display/SdlVideoDrivers.h"
#include "platform/win32/Win32.h"
#include "tests/platform/WindowTestSupport.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace aseview::testing {
namespace {

using display::DisplaySettings;
using Backend = DisplaySettings::Backend;

// Gives ReadDisplaySettings a lookup over the map: names absent from it yield nullptr, which
// differs from an entry holding an empty string.
std::optional<DisplaySettings> SettingsFrom(const std::map<std::string, std::string>& env) {
    return display::ReadDisplaySettings([&env](const char* name) -> const char* {
        const auto found = env.find(name);
        return found == env.end() ? nullptr : found->second.c_str();
    });
}

TEST(DisplaySettingsTest, ReadsBackendFrameLimitAndScreenshot) {
    struct Case {
        std::map<std::string, std::string> env;
        Backend backend;
        std::optional<long> frames;
    };
    // Nothing set means full screen and no frame limit. WINDOWED counts only as "1", and HEADLESS
    // wins over WINDOWED. FRAMES "0" is a limit of zero while an empty FRAMES means no limit, and
    // 2147483647, the largest 32-bit int, is still accepted.
    const std::vector<Case> cases = {
        {{}, Backend::FullScreen, std::nullopt},
        {{{"ASEVIEW_WINDOWED", "1"}}, Backend::Windowed, std::nullopt},
        {{{"ASEVIEW_WINDOWED", "0"}}, Backend::FullScreen, std::nullopt},
        {{{"ASEVIEW_WINDOWED", ""}}, Backend::FullScreen, std::nullopt},
        {{{"ASEVIEW_HEADLESS", "1"}, {"ASEVIEW_WINDOWED", "1"}}, Backend::Headless, std::nullopt},
        {{{"ASEVIEW_FRAMES", "25"}}, Backend::FullScreen, 25},
        {{{"ASEVIEW_FRAMES", "0"}}, Backend::FullScreen, 0},
        {{{"ASEVIEW_FRAMES", ""}}, Backend::FullScreen, std::nullopt},
        {{{"ASEVIEW_FRAMES", "2147483647"}}, Backend::FullScreen, 2147483647},
    };
    for (const Case& c : cases) {
        const auto settings = SettingsFrom(c.env);
        ASSERT_TRUE(settings.has_value());
        EXPECT_EQ(settings->backend, c.backend);
        EXPECT_EQ(settings->frameLimit, c.frames);
        // No screenshot path is set unless ASEVIEW_SCREENSHOT is given.
        EXPECT_EQ(settings->screenshotPath, "");
    }
    EXPECT_EQ(SettingsFrom({{"ASEVIEW_SCREENSHOT", "/tmp/a.png"}})->screenshotPath, "/tmp/a.png");
    // A negative value, trailing text, a leading space, an exponent, one past the 32-bit maximum,
    // or a number past any long each makes the whole read fail rather than being ignored.
    for (const char* bad : {"-1", "12x", " 5", "1e3", "2147483648", "99999999999999999999"}) {
        EXPECT_FALSE(SettingsFrom({{"ASEVIEW_FRAMES", bad}}).has_value()) << bad;
    }
}

// With headless not asked for, SDL limited to x11 and no X display, opening returns null and
// leaves no current display instead of falling back to headless.
TEST(DisplayOpenTest, FailsWithoutAWindowSystemInsteadOfGoingHeadless) {
    display::CloseDisplay();
    const ScopedEnvironment headless("ASEVIEW_HEADLESS", nullptr);
    const ScopedEnvironment x11Only("SDL_VIDEODRIVER", "x11");
    const ScopedEnvironment noX("DISPLAY", nullptr);
    EXPECT_EQ(display::OpenDisplay(), nullptr);
    EXPECT_EQ(display::CurrentDisplay(), nullptr);
}

// Only window systems the environment names are tried, so none can complain about a missing one.
TEST(DisplayOpenTest, TriesOnlyTheVideoDriversTheEnvironmentNames) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string drivers;
        bool noWindowSystem;
    };
    // An empty DISPLAY or WAYLAND_DISPLAY counts as unset, and with both set x11 comes first. An
    // explicit SDL_VIDEODRIVER yields an empty list yet counts as a named window system, even when
    // it names one the environment lacks.
    const std::vector<Case> cases = {
        {{}, "", true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, "", true},
        {{{"DISPLAY", ":0"}}, "x11", false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, "wayland", false},
        {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, "x11,wayland", false},
        {{{"SDL_VIDEODRIVER", "dummy"}}, "", false},
        {{{"SDL_VIDEODRIVER", "wayland"}, {"DISPLAY", ":0"}}, "", false},
    };
    for (const Case& c : cases) {
        const display::EnvironmentLookup lookup = [&c](const char* name) -> const char* {
            const auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(display::VideoDriversToTry(lookup), c.drivers) << c.drivers;
        EXPECT_EQ(display::NoWindowSystemNamed(lookup), c.noWindowSystem) << c.drivers;
    }
}

// A frame limit that does not parse stops even a headless display from opening.
TEST(DisplayOpenTest, FailsOnAMalformedFrameLimit) {
    display::CloseDisplay();
    const ScopedEnvironment headless("ASEVIEW_HEADLESS", "1");
    const ScopedEnvironment frames("ASEVIEW_FRAMES", "ten");
    EXPECT_EQ(display::OpenDisplay(), nullptr);
}

// Padding columns past the width hold 0x0841, and the pixels vary with x and y so misplaced rows
// or columns show. For example x 2, y 1 gives 2 * 977 + 131 = 2085; larger values wrap to 16 bits.
std::vector<uint16_t> TestPicture(int width, int height, int pitch) {
    std::vector<uint16_t> pixels(static_cast<size_t>(pitch) * height, 0x0841);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[y * pitch + x] = static_cast<uint16_t>(x * 977 + y * 131);
        }
    }
    return pixels;
}

// Reads a PNG back as 8-bit RGB; empty when it is not one.
std::vector<uint8_t> ReadPng(const std::string& path, int& width, int& height) {
    png_image image{};
    // The simplified libpng read needs the version set before the begin call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Setting the format after the header is read makes libpng convert whatever the file holds to
    // 8-bit RGB, and PNG_IMAGE_SIZE uses that format to size the buffer.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows; width and height are only written when the
    // whole read succeeds.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return rgb;
}

void ExpectSamePicture(const std::vector<uint8_t>& rgb, const uint16_t* pixels, int width,
                       int height, int pitch) {
    // An empty result from a failed read stops the comparison here.
    ASSERT_EQ(rgb.size(), static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint16_t p = pixels[y * pitch + x];
            // The PNG rows are packed at the width while the source is read at its pitch, so
            // padding is never compared.
            const uint8_t* got = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // 5 and 6-bit channels come back exactly from the top bits of 8-bit ones.
            ASSERT_EQ(got[0] >> 3, (p >> 11) & 0x1F) << x << "," << y;
            ASSERT_EQ(got[1] >> 2, (p >> 5) & 0x3F) << x << "," << y;
            ASSERT_EQ(got[2] >> 3, p & 0x1F) << x << "," << y;
        }
    }
}

std::string TempPath(const char* name) {
    // The process id keeps test runs going at the same time from sharing files.
    return (std::filesystem::temp_directory_path() /
            (std::string("aseview-") + std::to_string(getpid()) + "-" + name))
        .string();
}

TEST(WritePngTest, RoundTripsThroughLibpng) {
    const std::string path = TempPath("roundtrip.png");
    // Width 37 in rows of 40 checks that the writer skips the three padding pixels of each row.
    const std::vector<uint16_t> pixels = TestPicture(37, 11, 40);
    ASSERT_TRUE(display::WritePng(path.c_str(), pixels.data(), 37, 11, 40));
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> rgb = ReadPng(path, width, height);
    EXPECT_EQ(width, 37);
    EXPECT_EQ(height, 11);
    ExpectSamePicture(rgb, pixels.data(), 37, 11, 40);

    const uint16_t extremes[] = {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F};
    ASSERT_TRUE(display::WritePng(path.c_str(), extremes, 5, 1, 5));
    // Full 5- and 6-bit channels must come back as 255, not the 248 or 252 a plain shift would
    // give, and zero stays 0.
    EXPECT_EQ(ReadPng(path, width, height),
              (std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255}));
    std::remove(path.c_str());
}

TEST(WritePngTest, FailsCleanlyOnBadArgumentsOrPaths) {
    const uint16_t pixel = 0;
    const std::string missingFolder = TempPath("no-such-folder/picture.png");
    // A folder that does not exist makes the open fail.
    EXPECT_FALSE(display::WritePng(missingFolder.c_str(), &pixel, 1, 1, 1));
    // The write itself fails; the device is not removed (it is not a file the writer made).
    if (std::filesystem::is_character_file("/dev/full")) {
        EXPECT_FALSE(display::WritePng("/dev/full", &pixel, 1, 1, 1));
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
    // A null or empty path, null pixels, zero width and a width beyond the pitch are each refused.
    EXPECT_FALSE(display::WritePng(nullptr, &pixel, 1, 1, 1));
    EXPECT_FALSE(display::WritePng("", &pixel, 1, 1, 1));
    const std::string path = TempPath("bad.png");
    EXPECT_FALSE(display::WritePng(path.c_str(), nullptr, 1, 1, 1));
    EXPECT_FALSE(display::WritePng(path.c_str(), &pixel, 0, 1, 1));
    EXPECT_FALSE(display::WritePng(path.c_str(), &pixel, 2, 1, 1));
    // None of the refused calls on this path may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(HeadlessDisplayTest, KeepsACopyOfTheLastPictureAndWritesItAtTheEnd) {
    display::CloseDisplay();
    const std::string path = TempPath("screenshot.png");
    const ScopedEnvironment headless("ASEVIEW_HEADLESS", "1");
    const ScopedEnvironment screenshot("ASEVIEW_SCREENSHOT", path.c_str());
    // The screenshot variable makes closing the display write the last picture as a PNG.
    display::Display* shown = display::OpenDisplay();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(display::OpenDisplay(), shown);  // opened once
    // Nothing is kept before the first Present.
    EXPECT_EQ(shown->LastPicture(), nullptr);

    const int pitch = display::PictureWidth + 8;
    std::vector<uint16_t> first(static_cast<size_t>(pitch) * display::PictureHeight, 0xFFFF);
    std::vector<uint16_t> second =
        TestPicture(display::PictureWidth, display::PictureHeight, pitch);
    shown->Present(first.data(), pitch);
    // Only the last of the two presents is kept.
    shown->Present(second.data(), pitch);
    const std::vector<uint16_t> presented = second;
    std::fill(second.begin(), second.end(), 0);  // the display kept its own copy
    ASSERT_NE(shown->LastPicture(), nullptr);
    EXPECT_EQ(shown->LastPicture()[1], presented[1]);

    // Closing writes the screenshot and clears the current display.
    display::CloseDisplay();
    EXPECT_EQ(display::CurrentDisplay(), nullptr);
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> rgb = ReadPng(path, width, height);
    EXPECT_EQ(width, display::PictureWidth);
    EXPECT_EQ(height, display::PictureHeight);
    // The kept copy is compared at the caller's pitch, and the file holds only the PictureWidth
    // visible columns.
    ExpectSamePicture(rgb, presented.data(), display::PictureWidth, display::PictureHeight, pitch);
    std::remove(path.c_str());
}

TEST(SdlKeysTest, MapsKeysToVirtualKeyCodes) {
    // Lowercase SDL letters map to uppercase characters, and function and keypad digits map by
    // offset. Left and right modifiers fold into the generic ones, and keypad enter shares
    // VK_RETURN. Keys with no mapping, such as comma, give 0.
    const std::vector<std::pair<int32_t, uint32_t>> cases = {
        {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_F1, VK_F1},
        {SDLK_F5, VK_F1 + 4},
        {SDLK_F12, VK_F12},
        {SDLK_F13, VK_F12 + 1},
        {SDLK_F24, VK_F24},
        {SDLK_a, 'A'},
        {SDLK_q, 'Q'},
        {SDLK_z, 'Z'},
        {SDLK_0, '0'},
        {SDLK_9, '9'},
        {SDLK_SPACE, VK_SPACE},
        {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN},
        {SDLK_LEFT, VK_LEFT},
        {SDLK_RIGHT, VK_RIGHT},
        {SDLK_UP, VK_UP},
        {SDLK_DOWN, VK_DOWN},
        {SDLK_KP_0, VK_NUMPAD0},
        {SDLK_KP_1, VK_NUMPAD0 + 1},
        {SDLK_KP_9, VK_NUMPAD0 + 9},
        {SDLK_RSHIFT, VK_SHIFT},
        {SDLK_LCTRL, VK_CONTROL},
        {SDLK_RALT, VK_MENU},
        {SDLK_PAGEUP, VK_PRIOR},
        {SDLK_BACKSPACE, VK_BACK},
        {SDLK_COMMA, 0},
        {SDLK_UNKNOWN, 0},
        {SDLK_AUDIOPLAY, 0},
    };
    for (const auto& [sdlKey, virtualKey] : cases) {
        EXPECT_EQ(display::VirtualKeyForSdlKey(sdlKey), virtualKey) << "SDL key " << sdlKey;
    }
}

}  // namespace
}  // namespace aseview::testing
