/*
 * Schedules a single delayed call at start; hiding and showing the object again does not schedule
 * another from here.
 */
#include "effects/toggles/EnableAfterDelay.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void EnableAfterDelay::start() {
    // The string must stay equal to the method name given in registerType().
    invoke("Enable", Delay);
}

void EnableAfterDelay::Enable() {
    for (const Ref<SceneObject>& o : Objects)
        if (o) o->setActive(true);
}

void EnableAfterDelay::registerType(TypeRegistry& reg) {
    reg.type<EnableAfterDelay>("EnableAfterDelay")
        .field("Objects", &EnableAfterDelay::Objects)
        .field("Delay", &EnableAfterDelay::Delay)
        .method("Enable", &EnableAfterDelay::Enable);
}

}  // namespace mischief
