// Opens the display the environment asks for (once), and ends it at exit, writing the
// screenshot if one was asked for. Never falls back to headless on its own.
#include "platform/display/Display.h"

#include "platform/display/DisplaySettings.h"
#include "platform/display/DisplayTesting.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/display/WindowSystemDisplay.h"

#include <cstdlib>
#include <string>

namespace aseview::display {
namespace {

Display* currentDisplay = nullptr;  // a plain pointer: no static destructor races the atexit
HeadlessDisplay* currentHeadless = nullptr;
std::string screenshotPath;
bool closeAtExitRegistered = false;

void CloseAtExit() {
    CloseDisplay();
}

}  // namespace

Display* OpenDisplay(const char* title) {
    if (currentDisplay != nullptr) return currentDisplay;
    const std::optional<DisplaySettings> settings = ReadDisplaySettings();
    if (!settings) return nullptr;

    if (settings->backend == DisplaySettings::Backend::Headless) {
        currentHeadless = new HeadlessDisplay(settings->frameLimit);
        currentDisplay = currentHeadless;
    } else {
        const bool windowed = settings->backend == DisplaySettings::Backend::Windowed;
        currentDisplay = OpenWindowSystemDisplay(windowed, settings->frameLimit, title).release();
        if (currentDisplay == nullptr) return nullptr;
    }
    screenshotPath = settings->screenshotPath;
    if (!closeAtExitRegistered) {
        closeAtExitRegistered = std::atexit(CloseAtExit) == 0;
    }
    return currentDisplay;
}

Display* CurrentDisplay() {
    return currentDisplay;
}

void CloseDisplay() {
    if (currentDisplay == nullptr) return;
    // Nobody is told when the screenshot cannot be written: the platform prints nothing, and
    // the missing file is what shows it.
    if (!screenshotPath.empty() && currentDisplay->LastPicture() != nullptr) {
        WritePng(screenshotPath.c_str(), currentDisplay->LastPicture(), PictureWidth, PictureHeight,
                 PictureWidth);
    }
    delete currentDisplay;
    currentDisplay = nullptr;
    currentHeadless = nullptr;
    screenshotPath.clear();
}

bool InjectEventForTesting(const InputEvent& event) {
    if (currentHeadless == nullptr) return false;
    currentHeadless->Inject(event);
    return true;
}

uint64_t PollCountForTesting() {
    return currentHeadless == nullptr ? 0 : currentHeadless->PollCount();
}

bool PointerVisibleForTesting() {
    return currentHeadless == nullptr || currentHeadless->PointerVisible();
}

}  // namespace aseview::display
