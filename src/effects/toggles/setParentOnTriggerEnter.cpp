/*
 * Turns the player's contact into one change of the scene hierarchy, then by default retires the
 * trigger.
 */
#include "effects/toggles/setParentOnTriggerEnter.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace mischief {

void setParentOnTriggerEnter::onTriggerEnter(Collider& other) {
    if (used_ || !other.object().compareTag("Player")) return;
    // An empty parentObject skips the move, yet the trigger is still used up below.
    if (parentObject) parentObject->transform().setParent(parentTo ? &parentTo->transform() : nullptr);
    if (selfDestroy) {
        // The object outlives the destroy() call for a while, and a second player collider
        // entering meanwhile must not re-parent again.
        used_ = true;
        engine().destroy(object());
    }
}

void setParentOnTriggerEnter::registerType(TypeRegistry& reg) {
    reg.type<setParentOnTriggerEnter>("setParentOnTriggerEnter")
        .field("parentObject", &setParentOnTriggerEnter::parentObject)
        .field("parentTo", &setParentOnTriggerEnter::parentTo)
        .field("selfDestroy", &setParentOnTriggerEnter::selfDestroy);
}

}  // namespace mischief
