// Frame-rate overlay state and drawing. The count shown includes the frame that replaces it.
#include "render/DrawFrameRate.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

int32_t frameCount = 0;       // frames since the text was last replaced
int32_t lastUpdateTime = 0;   // clock reading (ms) of that replacement
char frameRateText[12] = "";  // "%d" of any 32-bit count fits with its terminator

// More than 1000 ms since `last`, measured as the unsigned 32-bit distance: the same as
// `now > last + 1000` for ordinary readings, but it cannot overflow near the top of the signed
// range, keeps working across the clock's wrap after 49.7 days, and updates at once when the
// clock starts above 1000 in either signed half.
bool MoreThanASecondSince(int32_t last, int32_t now) {
    return static_cast<uint32_t>(now) - static_cast<uint32_t>(last) > 1000u;
}

}  // namespace

void DrawFrameRate(IDirectDrawSurface4* surface) {
    const auto now = static_cast<int32_t>(timeGetTime());
    frameCount = static_cast<int32_t>(static_cast<uint32_t>(frameCount) + 1u);
    if (MoreThanASecondSince(lastUpdateTime, now)) {
        lastUpdateTime = now;
        std::snprintf(frameRateText, sizeof frameRateText, "%d", frameCount);
        frameCount = 0;
    }

    // Without a device context there is nothing to draw on and nothing to give back.
    HDC dc = nullptr;
    if (FAILED(surface->GetDC(&dc)) || dc == nullptr) return;
    TextOutA(dc, 10, 10, frameRateText, static_cast<int>(std::strlen(frameRateText)));
    surface->ReleaseDC(dc);
}

void ResetFrameRateOverlay() {
    frameCount = 0;
    lastUpdateTime = 0;
    frameRateText[0] = '\0';
}
