// The pace of a loading screen's bar. Loads here finish in a frame or two, far too fast for a bar
// to be read; a loading screen shows its bar filling for a designed minimum instead, holding the
// loaded scene back until then. The bar never runs ahead of the real load.
#pragma once

#include <algorithm>

namespace mischief {

struct LoadingPace {
    float minimumSeconds = 0;
    float elapsed = 0;

    void advance(float seconds) { elapsed += seconds; }
    // The progress to show: the load's own, at most the share of the minimum that has passed.
    float shown(float progress) const {
        if (minimumSeconds <= 0) return progress;
        return std::min(progress, std::clamp(elapsed / minimumSeconds, 0.f, 1.f));
    }
    // The minimum has passed: the loaded scene may take over.
    bool done() const { return elapsed >= minimumSeconds; }
};

}  // namespace mischief
