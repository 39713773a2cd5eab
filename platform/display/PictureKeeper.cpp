// Keeps the last picture and counts pictures against the frame limit (ASEVIEW_FRAMES).
#include "platform/display/PictureKeeper.h"

#include "platform/display/Display.h"

#include <algorithm>

namespace aseview::display {

// A limit of zero or less makes the close request pending before any picture is kept.
PictureKeeper::PictureKeeper(std::optional<long> frameLimit)
    : picture_(static_cast<size_t>(PictureWidth) * PictureHeight), frameLimit_(frameLimit),
      closePending_(frameLimit.has_value() && *frameLimit <= 0) {}

bool PictureKeeper::Keep(const uint16_t* pixels, int pitchInPixels) {
    // A narrower pitch would make the rows overlap; a refused picture changes neither the kept
    // picture nor the count.
    if (pixels == nullptr || pitchInPixels < PictureWidth) return false;
    for (int row = 0; row < PictureHeight; ++row) {
        const uint16_t* source = pixels + static_cast<ptrdiff_t>(row) * pitchInPixels;
        std::copy(source, source + PictureWidth,
                  picture_.begin() + static_cast<ptrdiff_t>(row) * PictureWidth);
    }
    hasPicture_ = true;
    ++presented_;
    // Tested with ==, so only the picture that reaches the limit sets the request; with a limit of
    // 3, the third Keep sets it and later ones do not.
    if (frameLimit_ && presented_ == *frameLimit_) closePending_ = true;
    return true;
}

// Reads and clears in one step, so each request is reported once.
bool PictureKeeper::TakeCloseRequest() {
    const bool pending = closePending_;
    closePending_ = false;
    return pending;
}

}  // namespace aseview::display
