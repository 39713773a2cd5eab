// Headless backend: keeps pictures, hands out injected events in order, and waits on a
// condition variable so that an idle wait uses no CPU.
#include "platform/display/HeadlessDisplay.h"

#include <chrono>

namespace aseview::display {

void HeadlessDisplay::Present(const uint16_t* pixels, int pitchInPixels) {
    const std::lock_guard lock(mutex_);
    keeper_.Keep(pixels, pitchInPixels);
}

void HeadlessDisplay::PollEvents(const std::function<void(const InputEvent&)>& sink) {
    polls_.fetch_add(1, std::memory_order_relaxed);
    std::vector<InputEvent> events;  // empty vectors allocate nothing: idle polls stay free
    bool closeRequested = false;
    {
        const std::lock_guard lock(mutex_);
        events.swap(injected_);
        closeRequested = keeper_.TakeCloseRequest();
    }
    for (const InputEvent& event : events) {
        if (event.kind == InputEvent::Kind::FocusGained) focused_ = true;
        if (event.kind == InputEvent::Kind::FocusLost) focused_ = false;
        sink(event);
    }
    if (closeRequested) sink(InputEvent{InputEvent::Kind::CloseRequested, 0});
}

void HeadlessDisplay::WaitForEvent(int timeoutMs) {
    std::unique_lock lock(mutex_);
    const auto ready = [this] { return !injected_.empty() || keeper_.CloseRequestPending(); };
    if (timeoutMs < 0) {
        eventArrived_.wait(lock, ready);
    } else {
        eventArrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    }
}

void HeadlessDisplay::Inject(const InputEvent& event) {
    {
        const std::lock_guard lock(mutex_);
        injected_.push_back(event);
    }
    eventArrived_.notify_all();
}

}  // namespace aseview::display
