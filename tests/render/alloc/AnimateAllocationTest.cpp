// The frame path allocates nothing: every heap allocation of the process is counted while
// AnimateObjects runs many frames. A binary of its own, since it replaces the allocator.
#include "render/Animation.h"
#include "render/RenderData.h"
#include "tests/render/RenderSceneFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ASEVIEW_COUNT_WITH_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ASEVIEW_COUNT_WITH_SANITIZER_HOOKS 1
#endif
#endif

namespace {
std::atomic<bool> Counting{false};
std::atomic<long> Allocations{0};

void NoteAllocation() {
    if (Counting.load(std::memory_order_relaxed)) Allocations.fetch_add(1);
}
}  // namespace

#ifdef ASEVIEW_COUNT_WITH_SANITIZER_HOOKS
// The sanitizer owns malloc and operator new; its hook sees every allocation of both.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*,
                                                                          size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void OnMalloc(const volatile void*, size_t) {
    NoteAllocation();
}
void OnFree(const volatile void*) {}
const int HooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace
#else
// glibc's own entry points stay reachable under these names, so the replacements forward there.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);
extern "C" void __libc_free(void* block);

extern "C" void* malloc(size_t size) {
    NoteAllocation();
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    NoteAllocation();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, size_t size) {
    NoteAllocation();
    return __libc_realloc(block, size);
}
extern "C" void free(void* block) {
    __libc_free(block);
}

void* operator new(size_t size) {
    NoteAllocation();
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

using AnimateAllocationTest = RenderSceneTest;

TEST_F(AnimateAllocationTest, ManyFramesAllocateNothing) {
    for (int i = 0; i < 5; ++i) {
        AddObject(3, {{0, 1, 2, 0, 0, 0}, {2, 1, 0, 0, 0, 0}});
    }
    BuildRenderObjects();
    BuildRenderData();

    // Proves the counter works before trusting its zero.
    Counting = true;
    delete[] new char[16];
    free(malloc(16));
    const long probe = Allocations.exchange(0);
    for (int frame = 0; frame < 1000; ++frame)
        AnimateObjects();
    Counting = false;

    EXPECT_EQ(probe, 2);
    EXPECT_EQ(Allocations.load(), 0);
}

}  // namespace
