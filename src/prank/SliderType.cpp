// Registration of the meter record, with a check that rejects thresholds the meter cannot use.
#include "prank/SliderType.h"

#include <string>

#include "core/TypeRegistry.h"
#include "platform/ui/Sprite.h"

namespace mischief {

void SliderType::registerType(TypeRegistry& reg) {
    reg.record<SliderType>("SliderType")
        .field("sliderThresholds", &SliderType::sliderThresholds)
        .field("sliderOuterSprite", &SliderType::sliderOuterSprite)
        .validate([](const SliderType& s) -> std::string {
            const auto& t = s.sliderThresholds;
            // The count is tested before the values, so a short list is reported by its size even
            // when its values are out of range as well.
            if (t.size() < kMinThresholds)
                return "sliderThresholds needs at least " + std::to_string(kMinThresholds) + " values, got " +
                       std::to_string(t.size());
            for (size_t i = 0; i < t.size(); ++i) {
                // Both ends belong to the range: -112 and 112 pass, 112.5 is refused.
                if (t[i] < -kNeedleLimit || t[i] > kNeedleLimit)
                    return "sliderThresholds[" + std::to_string(i) + "] is outside -112..112";
                // Equal neighbours are accepted: -50, -10, -10, 40 passes, while -50, -10, -20, 40
                // is refused at element 2.
                if (i > 0 && t[i] < t[i - 1])
                    return "sliderThresholds must ascend; element " + std::to_string(i) +
                           " is below the one before";
            }
            return "";
        });
}

}  // namespace mischief
