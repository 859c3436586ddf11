// One kind of prank timing meter: the needle positions that cut it into zones and its frame
// picture. A plain record held by the prank controller.
#pragma once

#include <memory>
#include <vector>

namespace mischief {

class Sprite;
class TypeRegistry;

struct SliderType {
    // Ascending needle positions within -112..112; at least four.
    std::vector<float> sliderThresholds;
    std::shared_ptr<const Sprite> sliderOuterSprite;

    // Needle travel of the meter: thresholds outside it can never be reached.
    static constexpr float kNeedleLimit = 112.0f;
    static constexpr size_t kMinThresholds = 4;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
