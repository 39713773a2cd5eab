// The frame path allocates nothing: a whole frame (animation, clear, draws, copy, overlay text
// and flip to the headless display) over the software device, with every heap allocation of
// the process counted. A binary of its own, since it replaces the allocator.
#include "platform/win32/TimeSource.h"
#include "render/RenderData.h"
#include "render/RenderFrame.h"
#include "render/SetupDisplay.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define FRAME_ALLOC_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FRAME_ALLOC_SANITIZER_HOOKS 1
#endif
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
void Note() {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
}
}  // namespace

#ifdef FRAME_ALLOC_SANITIZER_HOOKS
// Under the sanitizer its own allocator serves malloc and new alike; its hook sees both.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
namespace {
const int hooked = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, size_t) { Note(); }, [](const volatile void*) {});
}  // namespace
#else
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);
extern "C" void __libc_free(void* block);
extern "C" void* malloc(size_t size) {
    Note();
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    Note();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, size_t size) {
    Note();
    return __libc_realloc(block, size);
}
extern "C" void free(void* block) {
    __libc_free(block);
}
void* operator new(size_t size) {
    Note();
    if (void* block = __libc_malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void* block) noexcept {
    __libc_free(block);
}
void operator delete[](void* block) noexcept {
    __libc_free(block);
}
void operator delete(void* block, size_t) noexcept {
    __libc_free(block);
}
void operator delete[](void* block, size_t) noexcept {
    __libc_free(block);
}
#endif

namespace {

// 600 ms per reading: the overlay replaces its text every other frame.
uint32_t clockReading = 100000;
uint32_t AdvancingClock() {
    return clockReading += 600;
}

TEST(FrameAllocationTest, FramesAllocateNothing) {
    setenv("ASEVIEW_HEADLESS", "1", 1);
    unsetenv("ASEVIEW_FRAMES");
    unsetenv("ASEVIEW_SCREENSHOT");
    ASSERT_TRUE(LoadScene(ASEVIEW_SOURCE_DIR "/tests/e2e/fixtures/zz.ase"));
    BuildRenderObjects();
    BuildRenderData();
    ASSERT_GT(RenderObjectCount, 0);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "frame allocation";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "frame allocation", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_EQ(SetupDisplay(window), S_OK);
    aseview::win32::SetTimeSourceForTesting(AdvancingClock);

    // Proves the counter works before trusting its zero.
    counting = true;
    delete[] new char[16];
    free(malloc(16));
    const long probe = allocations.exchange(0);
    for (int frame = 0; frame < 50; ++frame)
        RenderFrame();
    counting = false;
    aseview::win32::SetTimeSourceForTesting(nullptr);

    EXPECT_EQ(probe, 2);
    EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
