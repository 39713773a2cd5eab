// A second thread that joins in on work the calling thread is doing. Started once, with the
// device; where threads cannot start (a build without them) it is simply not available.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace aseview::device {

class HelperThread {
  public:
    // Work shared by both threads: each call claims parts until none is left. `participant`
    // is 0 on the calling thread and 1 on the helper.
    using Work = void (*)(void* context, int participant);

    HelperThread();  // starts the thread where threads are available
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    bool Available() const { return thread_.joinable(); }
    // Offers `work` to the helper, which runs it at most once if it is free to; returns at
    // once. The caller then runs the work itself and calls Withdraw.
    void Offer(Work work, void* context);
    // Ends the offer: after this the helper has either finished the work or will never
    // start it, and everything it wrote is visible to the caller.
    void Withdraw();
    // While kept awake, the helper polls for offers instead of sleeping between them (for a
    // few milliseconds at most): within a frame, offers follow each other too closely to pay
    // for waking a sleeping thread each time. Keeping it awake wakes it now, ahead of the
    // first offer.
    void KeepAwake(bool awake);

  private:
    void Serve();

    // Offer generation << 2 | Joined | Open. Open: the offer stands. Joined: the helper is
    // running it. A 32-bit word, so waiting on it is a plain futex.
    static constexpr uint32_t Open = 1, Joined = 2, Generation = 4;
    std::atomic<uint32_t> state_{0};
    std::atomic<bool> quit_{false};
    std::atomic<bool> awake_{false};
    std::atomic<bool> started_{false};
    Work work_ = nullptr;
    void* context_ = nullptr;
    std::thread thread_;
};

}  // namespace aseview::device
