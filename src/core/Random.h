// Seedable random source. Integer ranges exclude the upper bound; float ranges include both ends.
#pragma once

#include <cstdint>
#include <random>

namespace mischief {

class Random {
  public:
    explicit Random(uint64_t seed = 5489u) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    // [minInclusive, maxExclusive); returns min when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // [min, max].
    float range(float min, float max);
    float value() { return range(0.f, 1.f); }
    // The next raw draw, without drawing it: two sources that agree here are in the same state
    // (replays compare it frame by frame).
    uint64_t fingerprint() const {
        std::mt19937_64 copy = engine_;
        return copy();
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace mischief
