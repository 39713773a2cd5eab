// The helper thread: between offers it spins a short while and then sleeps on the state word,
// so an idle viewer costs nothing; kept awake (during a scene) it polls until the next offer.
#include "platform/device/HelperThread.h"

#include <system_error>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace aseview::device {
namespace {

// A hint to the processor that this thread is waiting on memory.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

// A few microseconds of polling before sleeping: longer than the gap between two draws of a
// frame, and short, since polling takes the core from whatever else wants it (the caller
// itself, when both threads share a core on a busy machine).
constexpr int SpinsBeforeSleep = 400;
// Polls while the helper finishes work it took, before yielding the core; a helper kept awake
// also yields after as many polls, so it never holds a core another thread is waiting for.
constexpr int SpinsBeforeYield = 2000;
// A helper kept awake polls for a few milliseconds at most without an offer, then sleeps
// after all: whoever kept it awake may never offer anything.
constexpr int SpinsWhileAwake = 100000;

}  // namespace

HelperThread::HelperThread() {
#if defined(ASEVIEW_NO_HELPER_THREAD) ||                                                           \
    (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
    // Built without threads: the device draws on the calling thread alone.
#else
    try {
        thread_ = std::thread([this] {
            started_.store(true, std::memory_order_release);
            started_.notify_one();
            Serve();
        });
    } catch (const std::system_error&) {
        return;  // no thread to be had: the device draws on the calling thread alone
    }
    // Whatever a new thread sets up for itself happens now, during set-up, not in a frame.
    started_.wait(false, std::memory_order_acquire);
#endif
}

HelperThread::~HelperThread() {
    if (!thread_.joinable()) return;
    quit_.store(true, std::memory_order_release);
    state_.fetch_add(Generation, std::memory_order_release);  // wakes it from its wait
    state_.notify_one();
    thread_.join();
}

void HelperThread::Offer(Work work, void* context) {
    work_ = work;
    context_ = context;
    const uint32_t next =
        ((state_.load(std::memory_order_relaxed) & ~(Open | Joined)) + Generation);
    state_.store(next | Open, std::memory_order_release);
    state_.notify_one();
}

void HelperThread::KeepAwake(bool awake) {
    if (!thread_.joinable() || awake_.load(std::memory_order_relaxed) == awake) return;
    awake_.store(awake, std::memory_order_relaxed);
    if (!awake) return;
    // A change of the state word that is no offer: the sleeping helper wakes, finds nothing
    // open, and polls, since it is now kept awake.
    state_.fetch_add(Generation, std::memory_order_release);
    state_.notify_one();
}

void HelperThread::Withdraw() {
    uint32_t offered = state_.load(std::memory_order_relaxed);
    const uint32_t closed = offered & ~(Open | Joined);
    if ((offered & Joined) == 0 &&
        state_.compare_exchange_strong(offered, closed, std::memory_order_acq_rel)) {
        return;  // the helper never started it
    }
    // The helper is running it; it closes the offer when done.
    for (int spin = 0; state_.load(std::memory_order_acquire) != closed; ++spin) {
        if (spin < SpinsBeforeYield) {
            Pause();
        } else {
            std::this_thread::yield();
        }
    }
}

void HelperThread::Serve() {
    uint32_t seen = state_.load(std::memory_order_acquire);
    for (;;) {
        uint32_t state = state_.load(std::memory_order_acquire);
        for (int spin = 0; state == seen; ++spin) {
            if (spin >= SpinsBeforeSleep) {
                if (!awake_.load(std::memory_order_relaxed) || spin >= SpinsWhileAwake) break;
                if (spin % SpinsBeforeYield == 0) std::this_thread::yield();
            }
            Pause();
            state = state_.load(std::memory_order_acquire);
        }
        // Asked after reading the state: the quit request comes before the state change that
        // announces it, and may have come before this thread first read the state at all.
        if (quit_.load(std::memory_order_acquire)) return;
        if (state == seen) {
            state_.wait(seen, std::memory_order_acquire);
            continue;
        }
        seen = state;
        if ((state & (Open | Joined)) != Open) continue;
        if (!state_.compare_exchange_strong(state, state | Joined, std::memory_order_acq_rel)) {
            // Withdrawn meanwhile, and perhaps already followed by a new offer: look again.
            continue;
        }
        work_(context_, 1);
        seen = state & ~(Open | Joined);
        state_.store(seen, std::memory_order_release);
        state_.notify_one();
    }
}

}  // namespace aseview::device
