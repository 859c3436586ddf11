/*
 * Computes the scale from total game time each frame, so no error builds up and the object's own
 * local scale is overwritten.
 */
#include "effects/motion/ScaleUpDown.h"

#include "core/Math.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"

namespace mischief {

void ScaleUpDown::update() {
    scalingTime = static_cast<float>(time().time()) * scalingSpeed;
    // With the defaults, at 1.5 s scalingTime is 0.15, which folds back to 0.05 and gives 1.05.
    const float s = targetScale + pingPong(scalingTime, length);
    transform().setLocalScale({s, s, s});
}

void ScaleUpDown::registerType(TypeRegistry& reg) {
    reg.type<ScaleUpDown>("ScaleUpDown")
        .field("length", &ScaleUpDown::length)
        .field("scalingSpeed", &ScaleUpDown::scalingSpeed)
        .field("targetScale", &ScaleUpDown::targetScale)
        .field("scalingTime", &ScaleUpDown::scalingTime);
}

}  // namespace mischief
