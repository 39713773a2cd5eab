// What the environment asks of the display: the backend, a frame limit and a screenshot file.
// Read once when the display opens; a malformed value makes the display fail to open.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace aseview::display {

struct DisplaySettings {
    enum class Backend { FullScreen, Windowed, Headless };
    Backend backend = Backend::FullScreen;
    std::optional<long> frameLimit;  // ASEVIEW_FRAMES: ask to close after this many pictures
    std::string screenshotPath;      // ASEVIEW_SCREENSHOT: empty when no screenshot is wanted
};

// `lookup` gives a variable's value or nullptr when it is unset (getenv by default). Switches
// are on when set to anything but "" or "0"; ASEVIEW_HEADLESS wins over ASEVIEW_WINDOWED.
// ASEVIEW_FRAMES must be empty or a decimal count up to 2^31 - 1; otherwise nothing is returned.
using EnvironmentLookup = std::function<const char*(const char*)>;
std::optional<DisplaySettings> ReadDisplaySettings(const EnvironmentLookup& lookup);
std::optional<DisplaySettings> ReadDisplaySettings();

}  // namespace aseview::display
