// Lets taps through the transparent parts of a button's image: before the first frame its image
// only counts hits where the sprite's alpha is at least one half.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Image;
class TypeRegistry;

class ImageAlphaHitThreshold : public Component {
  public:
    Ref<Image> theButton;        // own object's image
    float MinimumThreshold = 0;  // not read: the threshold is always one half

    static constexpr float kThreshold = 0.5f;

    void start() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
