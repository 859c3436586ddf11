// The object pool hands out blocks of many sizes from shared slabs and takes them back: a block
// must never overlap another live one, whatever the mix of sizes and reuse, and must keep the
// alignment its size promises (scene objects rely on starting on a cache line).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/ObjectPool.h"

namespace mischief::test {

TEST(ObjectPool, LiveBlocksNeverOverlapAcrossSizesAndReuse) {
    struct Block {
        unsigned char* at;
        size_t size;
        unsigned char fill;
    };
    std::vector<Block> live;
    auto take = [&](size_t size) {
        auto* at = static_cast<unsigned char*>(ObjectPool::allocate(size));
        size_t promised = 64;
        while (promised > 8 && size % promised != 0) promised /= 2;
        ASSERT_EQ(reinterpret_cast<uintptr_t>(at) % promised, 0u) << "a block of " << size << " bytes";
        const auto fill = static_cast<unsigned char>(live.size() * 7 + 1);
        std::memset(at, fill, size);
        live.push_back({at, size, fill});
    };
    // Sizes on both sides of the granule and of the largest pooled size; enough to span slabs.
    const size_t sizes[] = {8, 16, 17, 24, 40, 64, 96, 100, 104, 192, 1000, 1016, 1024, 1025, 4000, 4096};
    for (int round = 0; round < 300; ++round)
        for (size_t size : sizes) take(size);
    for (size_t i = 0; i < live.size(); i += 2) ObjectPool::release(live[i].at, live[i].size);
    std::vector<Block> kept;
    for (size_t i = 1; i < live.size(); i += 2) kept.push_back(live[i]);
    live = kept;
    for (int round = 0; round < 300; ++round)
        for (size_t size : sizes) take(size);
    for (const Block& b : live)
        for (size_t i = 0; i < b.size; ++i)
            ASSERT_EQ(b.at[i], b.fill) << "a block of " << b.size << " bytes was overwritten";
    for (const Block& b : live) ObjectPool::release(b.at, b.size);
}

}  // namespace mischief::test
