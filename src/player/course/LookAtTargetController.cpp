/*
 * Turns the offset from the object to `Target` into a rotation, applied whole or as a blend from
 * the present one.
 */
#include "player/course/LookAtTargetController.h"

#include "core/Math.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"

namespace mischief {

void LookAtTargetController::registerType(TypeRegistry& reg) {
    using L = LookAtTargetController;
    reg.type<L>("LookAtTargetController")
        .field("Target", &L::Target)
        .field("smooth", &L::smooth)
        .field("damping", &L::damping);
}

void LookAtTargetController::lateUpdate() {
    SceneObject* target = Target.get();
    if (!target) return;
    Transform& t = transform();
    const Vec3 to = target->transform().position() - t.position();
    if (length(to) < 1e-5f) return;  // on the target: no direction to look along
    const Quat look = lookRotation(to);
    // With `damping` 6 and a 0.02 s frame the arrow covers 0.12 of the remaining turn, so it slows
    // as it lines up.
    t.setRotation(smooth ? slerp(t.rotation(), look, time().deltaTime() * damping) : look);
}

}  // namespace mischief
