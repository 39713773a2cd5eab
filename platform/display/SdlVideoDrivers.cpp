// Video driver choice from the environment. SDL on its own tries every driver it was built with,
// and some (Wayland without XDG_RUNTIME_DIR) print to stderr on failing; naming only the window
// systems the environment points at keeps a run without a display silent.
#include "platform/display/SdlVideoDrivers.h"

namespace aseview::display {
namespace {

bool IsSet(const EnvironmentLookup& lookup, const char* name) {
    const char* value = lookup(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

std::string VideoDriversToTry(const EnvironmentLookup& lookup) {
    if (IsSet(lookup, "SDL_VIDEODRIVER")) return {};
    std::string drivers;
    if (IsSet(lookup, "DISPLAY")) drivers = "x11";
    if (IsSet(lookup, "WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

bool NoWindowSystemNamed(const EnvironmentLookup& lookup) {
    return !IsSet(lookup, "SDL_VIDEODRIVER") && VideoDriversToTry(lookup).empty();
}

}  // namespace aseview::display
