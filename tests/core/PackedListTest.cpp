// The packed list against a vector doing the same edits: order, growth past the pooled sizes,
// and owning items destroyed exactly once (the sanitizer build reports a leak or double free).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "core/PackedList.h"

namespace mischief::test {

// Applies the same random edits to a list of owning pointers and to a plain vector of ints, and
// compares the two after each edit. A second case makes a few fixed edits on a list of raw
// pointers and checks the exact contents. The generator has a fixed seed, so a failing round fails
// again at the same place.
TEST(PackedList, KeepsTheOrderAVectorKeepsThroughEveryEdit) {
    std::mt19937 rng(7);
    PackedList<std::unique_ptr<int>> list;
    std::vector<int> model;
    int next = 0;
    auto same = [&] {
        // Sizes are compared first: a mismatch returns here, before the loop could index past the
        // end of the shorter list.
        ASSERT_EQ(list.size(), model.size());
        for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(*list[i], model[i]) << "at " << i;
    };
    for (int round = 0; round < 4000; ++round) {
        const auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
        switch (rng() % 6) {
            case 0:
            case 1:
                list.push_back(std::make_unique<int>(next));
                model.push_back(next++);
                break;
            case 2: {
                // The + 1 makes the end a possible position, so an insert can also act as an
                // append, and an empty list gets position 0.
                const size_t at = pick(model.size() + 1);
                list.insert(at, std::make_unique<int>(next));
                model.insert(model.begin() + static_cast<long>(at), next++);
                break;
            }
            case 3: {
                const int mod = 2 + static_cast<int>(rng() % 5);
                list.eraseIf([&](const auto& p) { return *p % mod == 0; });
                std::erase_if(model, [&](int v) { return v % mod == 0; });
                break;
            }
            case 4:
                // Reached in about one round in 240, so the list has time to grow between clears.
                if (rng() % 40 == 0) {
                    list.clear();
                    model.clear();
                }
                break;
            case 5:
                // Asks for 0 to 299 slots more than are in use; the contents must stay the same.
                list.reserve(model.size() + pick(300));
                break;
        }
        same();
    }
}

TEST(PackedList, ErasesByValueAndInsertsPastTheEnd) {
    int a = 0, b = 0, c = 0;
    PackedList<int*> list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    list.push_back(&a);
    list.push_back(&b);
    // Position 99 is far past the two items, and the new one must land at the end.
    list.insert(99, &c);
    EXPECT_EQ(std::vector<int*>(list.begin(), list.end()), (std::vector<int*>{&a, &b, &c}));
    list.erase(&b);
    // The value is already gone, so this second erase must change nothing.
    list.erase(&b);
    EXPECT_EQ(std::vector<int*>(list.begin(), list.end()), (std::vector<int*>{&a, &c}));
    EXPECT_EQ(list.back(), &c);
}

}  // namespace mischief::test
