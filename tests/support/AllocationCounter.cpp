// The allocation counter: under ASan its malloc hook (the sanitizer serves malloc and new
// alike); otherwise replacements of the malloc family and operator new that forward to glibc.
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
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
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void NoteAllocation() {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
}
}  // namespace

namespace aseview::testing {

void StartCountingAllocations() {
    allocations = 0;
    counting = true;
}

long StopCountingAllocations() {
    counting = false;
    return allocations.load();
}

long CountProbeAllocations() {
    StartCountingAllocations();
    // Through volatile pointers, so the compiler cannot leave the allocations out.
    char* volatile block = new char[16];
    delete[] block;
    void* volatile raw = std::malloc(16);
    std::free(raw);
    return StopCountingAllocations();
}

}  // namespace aseview::testing

#ifdef ASEVIEW_COUNT_WITH_SANITIZER_HOOKS
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*,
                                                                          size_t),
                                                         void (*onFree)(const volatile void*));
namespace {
const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, size_t) { NoteAllocation(); }, [](const volatile void*) {});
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
