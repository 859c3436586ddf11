/*
 * Filters contacts by tag, switches the listed objects, then asks for its own removal if
 * configured to, with used_ blocking repeats until that removal happens.
 */
#include "effects/toggles/setActiveOnTriggerEnter.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace mischief {

void setActiveOnTriggerEnter::onTriggerEnter(Collider& other) {
    if (used_ || !other.object().compareTag("Player")) return;
    for (const Ref<SceneObject>& o : objectsToSet)
        if (o) o->setActive(active);
    // When this is off, used_ stays false and each new entry of the player applies the state
    // again.
    if (selfDestroy) {
        used_ = true;
        engine().destroy(object());
    }
}

void setActiveOnTriggerEnter::registerType(TypeRegistry& reg) {
    reg.type<setActiveOnTriggerEnter>("setActiveOnTriggerEnter")
        .field("objectsToSet", &setActiveOnTriggerEnter::objectsToSet)
        .field("active", &setActiveOnTriggerEnter::active)
        .field("selfDestroy", &setActiveOnTriggerEnter::selfDestroy);
}

}  // namespace mischief
