// A pulsing uniform scale: `targetScale` plus a ping-pong of game time between 0 and `length`.
// With the defaults the scale swings between 1 and 1.1, one way every second.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class ScaleUpDown : public Component {
  public:
    float length = 0.1f;        // pulse amplitude
    float scalingSpeed = 0.1f;  // pulse rate
    float targetScale = 1;      // base scale
    float scalingTime = 0;      // game time x scalingSpeed, as of this frame

    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
