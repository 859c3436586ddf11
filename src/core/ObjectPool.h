// Storage of components and scene objects: slabs per size class instead of one heap block each, so
// objects made together (a scene being loaded, a copied prefab, a batch of spawns) lie together in
// memory and every-frame passes walk memory nearly in order. Single-threaded, like the rest of the
// object model. Freed blocks are reused by the next object of their size class; slabs stay until exit.
//
// Sizes are rounded up to 8 bytes. A block is aligned to the largest power of two dividing its
// size, from 8 up to a cache line: a type whose size is a multiple of 64 bytes gets blocks that
// start on cache lines.
#pragma once

#include <cstddef>

namespace mischief::ObjectPool {

constexpr std::size_t kGranule = 8;
constexpr std::size_t kLine = 64;

// The alignment the pool promises a block of `size` bytes.
constexpr std::size_t blockAlignment(std::size_t size) {
    std::size_t a = kLine;
    while (a > kGranule && size % a != 0) a /= 2;
    return a;
}

// True when a block of sizeof(T) bytes is aligned enough for T. Since a size is a multiple of its
// type's alignment, this holds for every type aligned to at most a cache line; the types that come
// from the pool assert it.
template <class T>
inline constexpr bool alignsFor = alignof(T) <= blockAlignment(sizeof(T));

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

// Bytes of the slabs taken from the heap so far, and of the pooled blocks handed out and not yet
// released: what the objects use is the heap in use, less the slabs, plus the live blocks.
struct Usage {
    std::size_t slabBytes = 0;
    std::size_t liveBytes = 0;
};
Usage usage();

}  // namespace mischief::ObjectPool
