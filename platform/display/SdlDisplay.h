// The display on a window system, through SDL2: full screen over the desktop with the picture
// scaled to fit and letterboxed, or a picture-sized window; presented in step with the refresh.
#pragma once

#include "platform/display/Display.h"
#include "platform/display/PictureKeeper.h"
#include "platform/display/SdlPresenter.h"

#include <SDL2/SDL.h>

#include <memory>
#include <optional>

namespace aseview::display {

class SdlDisplay final : public Display {
  public:
    // nullptr when SDL cannot open a window (no window system, no way to show pictures).
    static std::unique_ptr<SdlDisplay> Open(bool windowed, std::optional<long> frameLimit,
                                            const char* title);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    void Present(const uint16_t* pixels, int pitchInPixels) override;
    void PollEvents(const std::function<void(const InputEvent&)>& sink) override;
    void WaitForEvent(int timeoutMs) override;
    void SetPointerVisible(bool visible) override;
    bool HasInputFocus() const override;
    const uint16_t* LastPicture() const override { return keeper_.Last(); }

  private:
    explicit SdlDisplay(std::optional<long> frameLimit) : keeper_(frameLimit) {}

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlPresenter> presenter_;
    PictureKeeper keeper_;
    std::optional<SDL_Event> waitedEvent_;  // taken off SDL's queue by WaitForEvent
    bool pointerOverWindowAtStart_ = false;
};

}  // namespace aseview::display
