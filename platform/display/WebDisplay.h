// The display in a web page: pictures go on the page's canvas (Module.canvas), the page's keys,
// pointer and visibility become input events, and every wait hands control back to the browser.
#pragma once

#include "platform/display/Display.h"
#include "platform/display/PictureKeeper.h"

#include <memory>
#include <optional>
#include <vector>

namespace aseview::display {

class WebDisplay final : public Display {
  public:
    // nullptr when the page gave no canvas or it has no 2D context.
    static std::unique_ptr<WebDisplay> Open(std::optional<long> frameLimit);
    ~WebDisplay() override;
    WebDisplay(const WebDisplay&) = delete;
    WebDisplay& operator=(const WebDisplay&) = delete;

    // Puts the picture on the canvas and waits for the browser's next animation frame, as the
    // desktop waits for the refresh.
    void Present(const uint16_t* pixels, int pitchInPixels) override;
    void PollEvents(const std::function<void(const InputEvent&)>& sink) override;
    // Gives the browser control until a page event arrives or `timeoutMs` passes.
    void WaitForEvent(int timeoutMs) override;
    void SetPointerVisible(bool visible) override;
    // A visible page has the input; a hidden tab has not.
    bool HasInputFocus() const override;
    const uint16_t* LastPicture() const override { return keeper_.Last(); }

  private:
    explicit WebDisplay(std::optional<long> frameLimit);

    PictureKeeper keeper_;
    std::vector<uint8_t>
        rgba_;  // the canvas's pixels, allocated once: presenting allocates nothing
    long presented_ = 0;
};

}  // namespace aseview::display
