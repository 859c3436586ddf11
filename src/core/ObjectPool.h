// Storage of components and scene objects: slabs per size class instead of one heap block each, so
// objects made together (a scene being loaded, a copied prefab, a batch of spawns) lie together in
// memory and every-frame passes walk memory nearly in order. Single-threaded, like the rest of the
// object model. Freed blocks are reused by the next object of their size class; slabs stay until exit.
//
// A block is aligned to the largest power of two dividing its size, up to a cache line: a type
// whose size is a multiple of 64 bytes gets blocks that start on cache lines.
#pragma once

#include <cstddef>

namespace mischief::ObjectPool {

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
