#include "core/ComponentPool.h"

#include <array>
#include <new>

// Under AddressSanitizer every component gets its own heap block, so a use after removal is still
// caught where it happens.
#if defined(__SANITIZE_ADDRESS__)
#define MISCHIEF_POOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MISCHIEF_POOL_PASS_THROUGH 1
#endif
#endif

namespace mischief::ComponentPool {
namespace {

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kLargest = 1024;  // bigger components are rare; they come from the heap
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kLine = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    std::byte* cursor = nullptr;  // the unused rest of the newest slab
    std::byte* end = nullptr;
};

struct Pool {
    std::array<SizeClass, kClasses> classes{};
};

Pool& pool() {
    // Never destroyed, and its slabs never freed: a component may be removed during static
    // destruction, and the blocks are reused by later components anyway.
    static Pool* p = new Pool;
    return *p;
}

std::size_t classOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* allocate(std::size_t size) {
#ifdef MISCHIEF_POOL_PASS_THROUGH
    return ::operator new(size);
#else
    if (size == 0 || size > kLargest) return ::operator new(size);
    SizeClass& c = pool().classes[classOf(size)];
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        return b;
    }
    const std::size_t block = (classOf(size) + 1) * kGranule;
    if (c.cursor == nullptr || static_cast<std::size_t>(c.end - c.cursor) < block) {
        // Cache-line aligned, so components of 64 bytes each sit on a line of their own.
        c.cursor = static_cast<std::byte*>(::operator new(kSlabBytes, std::align_val_t{kLine}));
        c.end = c.cursor + kSlabBytes;
    }
    void* out = c.cursor;
    c.cursor += block;
    return out;
#endif
}

void release(void* block, std::size_t size) noexcept {
#ifdef MISCHIEF_POOL_PASS_THROUGH
    ::operator delete(block, size);
#else
    if (!block) return;
    if (size == 0 || size > kLargest) return ::operator delete(block, size);
    SizeClass& c = pool().classes[classOf(size)];
    auto* b = static_cast<FreeBlock*>(block);
    b->next = c.free;
    c.free = b;
#endif
}

}  // namespace mischief::ComponentPool
