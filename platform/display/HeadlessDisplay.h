// The display without a window system: pictures stay in memory, input comes only from events
// that tests inject (from any thread) and from the frame limit.
#pragma once

#include "platform/display/Display.h"
#include "platform/display/PictureKeeper.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace aseview::display {

class HeadlessDisplay final : public Display {
  public:
    explicit HeadlessDisplay(std::optional<long> frameLimit) : keeper_(frameLimit) {}

    void Present(const uint16_t* pixels, int pitchInPixels) override;
    void PollEvents(const std::function<void(const InputEvent&)>& sink) override;
    void WaitForEvent(int timeoutMs) override;
    void SetPointerVisible(bool visible) override { pointerVisible_ = visible; }
    bool HasInputFocus() const override { return focused_; }
    const uint16_t* LastPicture() const override { return keeper_.Last(); }

    void Inject(const InputEvent& event);
    bool PointerVisible() const { return pointerVisible_; }
    uint64_t PollCount() const { return polls_; }

  private:
    PictureKeeper keeper_;
    std::mutex mutex_;
    std::condition_variable eventArrived_;
    std::vector<InputEvent> injected_;  // guarded by mutex_
    std::atomic<bool> pointerVisible_{true};
    std::atomic<bool> focused_{true};
    std::atomic<uint64_t> polls_{0};  // PollEvents calls, read by tests from another thread
};

}  // namespace aseview::display
