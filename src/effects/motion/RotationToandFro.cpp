/*
 * Hands the whole swing to the tween facility once, at start; changing a field afterwards does not
 * rebuild the arguments.
 */
#include "effects/motion/RotationToandFro.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void RotationToandFro::start() {
    TweenArgs = {{"rotation", Rotation},
                 {"time", AnimationTime},
                 {"easetype", std::string("easeInOutCubic")},
                 {"looptype", std::string("pingPong")},
                 {"islocal", true}};
    Tween::rotateTo(object(), TweenArgs);
}

void RotationToandFro::registerType(TypeRegistry& reg) {
    // TweenArgs is not registered, since start() fills it from these two fields.
    reg.type<RotationToandFro>("RotationToandFro")
        .field("Rotation", &RotationToandFro::Rotation)
        .field("AnimationTime", &RotationToandFro::AnimationTime);
}

}  // namespace mischief
