// WritePng in the browser build, which has no libpng: a page has no files worth writing to, and
// its picture is the canvas, so ASEVIEW_SCREENSHOT writes nothing there (silently, as any failed
// screenshot).
#include "platform/display/Display.h"

namespace aseview::display {

bool WritePng(const char*, const uint16_t*, int, int, int) {
    return false;
}

}  // namespace aseview::display
