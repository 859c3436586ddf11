// Swings its object's local rotation to `Rotation` and back for ever, through the tween facility
// (cubic ease-in-out, ping-pong).
#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "platform/animation/Tween.h"

namespace mischief {

class TypeRegistry;

class RotationToandFro : public Component {
  public:
    Vec3 Rotation{0, 0, 0};         // local Euler angles to swing to, degrees
    float AnimationTime = 1;        // seconds of one swing
    mischief::TweenArgs TweenArgs;  // built at start from the two fields above

    void start() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
