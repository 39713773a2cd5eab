// Reads the display settings from the environment, strictly: a frame count that is not a plain
// decimal number is refused rather than guessed at, so a typo cannot make a run endless.
#include "platform/display/DisplaySettings.h"

#include <cstdlib>

namespace aseview::display {
namespace {

constexpr long MaxFrameLimit = 2147483647;

bool SwitchIsOn(const char* value) {
    return value != nullptr && value[0] != '\0' && !(value[0] == '0' && value[1] == '\0');
}

// Unset or empty: no limit. Digits only, at most MaxFrameLimit: that limit. Anything else fails.
bool ParseFrameLimit(const char* value, std::optional<long>& limit) {
    limit.reset();
    if (value == nullptr || value[0] == '\0') return true;
    long count = 0;
    for (const char* digit = value; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') return false;
        count = count * 10 + (*digit - '0');
        if (count > MaxFrameLimit) return false;
    }
    limit = count;
    return true;
}

}  // namespace

std::optional<DisplaySettings> ReadDisplaySettings(const EnvironmentLookup& lookup) {
    DisplaySettings settings;
    if (SwitchIsOn(lookup("ASEVIEW_HEADLESS"))) {
        settings.backend = DisplaySettings::Backend::Headless;
    } else if (SwitchIsOn(lookup("ASEVIEW_WINDOWED"))) {
        settings.backend = DisplaySettings::Backend::Windowed;
    }
    if (!ParseFrameLimit(lookup("ASEVIEW_FRAMES"), settings.frameLimit)) return std::nullopt;
    if (const char* path = lookup("ASEVIEW_SCREENSHOT")) settings.screenshotPath = path;
    return settings;
}

std::optional<DisplaySettings> ReadDisplaySettings() {
    return ReadDisplaySettings([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace aseview::display
