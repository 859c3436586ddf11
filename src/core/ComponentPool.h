// Storage of components: slabs per size class instead of one heap block each, so components made
// together (a scene being loaded, a batch of spawns) lie together in memory and the every-frame
// hook lists walk memory nearly in order. Single-threaded, like the rest of the object model.
// Freed blocks are reused by the next component of their size class; slabs stay until exit.
#pragma once

#include <cstddef>

namespace mischief::ComponentPool {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

}  // namespace mischief::ComponentPool
