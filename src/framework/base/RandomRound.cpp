// No-repeat random order of the loading decorations.
#include "framework/base/RandomRound.h"

#include "core/Random.h"

namespace mischief {

int pickNextInRound(std::vector<bool>& checked, bool& freeBit, int current, Random& random) {
    const int n = static_cast<int>(checked.size());
    if (n == 0) return -1;
    auto marked = [&](int i) { return checked[i] != freeBit; };
    // With one entry the redraw below could never find another one.
    int r = 0;
    if (n > 1) {
        r = random.range(0, n);
        bool all = true;
        for (int i = 0; i < n && all; ++i) all = marked(i);
        if (all) freeBit = !freeBit;
        // The current entry was marked when it was picked, so an unmarked one is another entry:
        // this ends.
        while (marked(r) || r == current) r = random.range(0, n);
    }
    checked[r] = !freeBit;
    return r;
}

}  // namespace mischief
