/*
 * Switches a camera object off once the hero has stayed in the trigger for more than
 * kStepsToSwitchOff physics steps.
 */
#include "missions/obstacles/TurnOffCamera.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"

namespace mischief {

void TurnOffCamera::onTriggerStay(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    ++count;
    // The flag lets this happen once: a camera switched on again later is left alone. It is
    // cleared even when cameraObj is null.
    if (count > kStepsToSwitchOff && flag) {
        if (cameraObj) cameraObj->setActive(false);
        flag = false;
    }
}

void TurnOffCamera::onTriggerExit() {
    count = 0;
}

void TurnOffCamera::registerType(TypeRegistry& reg) {
    reg.type<TurnOffCamera>("TurnOffCamera")
        .field("flag", &TurnOffCamera::flag)
        .field("count", &TurnOffCamera::count)
        .field("cameraObj", &TurnOffCamera::cameraObj)
        .method("onTriggerExit", static_cast<void (TurnOffCamera::*)()>(&TurnOffCamera::onTriggerExit));
}

}  // namespace mischief
