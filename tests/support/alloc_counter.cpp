// Replaces the global allocation functions with counting ones that forward to malloc. Linked as an
// object into every test program, so the replacement is always the one in effect.
#include "tests/support/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
// One count per thread, so allocations on other threads never show in a test's difference. The
// constant initialiser lets it count even what static constructors allocate before main.
thread_local int64_t tAllocations = 0;

// The count goes up before malloc runs, so a failed attempt is counted too. Failure is thrown, and
// the nothrow forms turn it into null.
void* CountedAlloc(std::size_t aSize) {
    ++tAllocations;
    // malloc(0) may return null, which the check below would take for exhausted memory.
    if (aSize == 0) aSize = 1;
    void* p = std::malloc(aSize);
    if (!p) throw std::bad_alloc();
    return p;
}

void* CountedAlignedAlloc(std::size_t aSize, std::align_val_t aAlign) {
    ++tAllocations;
    std::size_t align = static_cast<std::size_t>(aAlign);
    // aligned_alloc wants a multiple of the alignment, so round up: 40 bytes at 32 become 71 / 32
    // * 32 = 64. Zero stays zero here and is raised to one full unit next.
    std::size_t size = (aSize + align - 1) / align * align;
    if (size == 0) size = align;
    void* p = std::aligned_alloc(align, size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace quarrow::test {
int64_t AllocationsSoFar() {
    return tAllocations;
}
}  // namespace quarrow::test

void* operator new(std::size_t aSize) {
    return CountedAlloc(aSize);
}
void* operator new[](std::size_t aSize) {
    return CountedAlloc(aSize);
}
void* operator new(std::size_t aSize, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(aSize);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t aSize, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(aSize);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t aSize, std::align_val_t aAlign) {
    return CountedAlignedAlloc(aSize, aAlign);
}
void* operator new[](std::size_t aSize, std::align_val_t aAlign) {
    return CountedAlignedAlloc(aSize, aAlign);
}
// Each delete form ends in free, which accepts memory from malloc and aligned_alloc alike, so size
// and alignment can be ignored.
void operator delete(void* aPtr) noexcept {
    std::free(aPtr);
}
void operator delete[](void* aPtr) noexcept {
    std::free(aPtr);
}
void operator delete(void* aPtr, std::size_t) noexcept {
    std::free(aPtr);
}
void operator delete[](void* aPtr, std::size_t) noexcept {
    std::free(aPtr);
}
void operator delete(void* aPtr, std::align_val_t) noexcept {
    std::free(aPtr);
}
void operator delete[](void* aPtr, std::align_val_t) noexcept {
    std::free(aPtr);
}
void operator delete(void* aPtr, std::size_t, std::align_val_t) noexcept {
    std::free(aPtr);
}
void operator delete[](void* aPtr, std::size_t, std::align_val_t) noexcept {
    std::free(aPtr);
}
