#include "core/ObjectPool.h"

#include <array>
#include <new>

// Under AddressSanitizer every object gets its own heap block, so a use after removal is still
// caught where it happens.
#if defined(__SANITIZE_ADDRESS__)
#define MISCHIEF_POOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MISCHIEF_POOL_PASS_THROUGH 1
#endif
#endif

namespace mischief::ObjectPool {
namespace {

constexpr std::size_t kLargest = 1024;  // bigger objects are rare; they come from the heap
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;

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
    Usage usage;
};

Pool& pool() {
    // Never destroyed, and its slabs never freed: an object may be removed during static
    // destruction, and the blocks are reused by later components anyway.
    static Pool* p = new Pool;
    return *p;
}

std::size_t classOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

std::align_val_t alignmentOf(std::size_t size) {
    return std::align_val_t{blockAlignment(size)};
}

}  // namespace

void* allocate(std::size_t size) {
#ifdef MISCHIEF_POOL_PASS_THROUGH
    return ::operator new(size, alignmentOf(size));
#else
    if (size == 0 || size > kLargest) return ::operator new(size, alignmentOf(size));
    Pool& p = pool();
    SizeClass& c = p.classes[classOf(size)];
    const std::size_t block = (classOf(size) + 1) * kGranule;
    p.usage.liveBytes += block;
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        return b;
    }
    if (c.cursor == nullptr || static_cast<std::size_t>(c.end - c.cursor) < block) {
        // Cache-line aligned, and a class's blocks all have one size: each block is aligned to the
        // largest power of two dividing that size, up to a line (see the header).
        c.cursor = static_cast<std::byte*>(::operator new(kSlabBytes, std::align_val_t{kLine}));
        c.end = c.cursor + kSlabBytes;
        p.usage.slabBytes += kSlabBytes;
    }
    void* out = c.cursor;
    c.cursor += block;
    return out;
#endif
}

void release(void* block, std::size_t size) noexcept {
#ifdef MISCHIEF_POOL_PASS_THROUGH
    ::operator delete(block, size, alignmentOf(size));
#else
    if (!block) return;
    if (size == 0 || size > kLargest) return ::operator delete(block, size, alignmentOf(size));
    Pool& p = pool();
    SizeClass& c = p.classes[classOf(size)];
    p.usage.liveBytes -= (classOf(size) + 1) * kGranule;
    auto* b = static_cast<FreeBlock*>(block);
    b->next = c.free;
    c.free = b;
#endif
}

Usage usage() {
#ifdef MISCHIEF_POOL_PASS_THROUGH
    return {};
#else
    return pool().usage;
#endif
}

}  // namespace mischief::ObjectPool
