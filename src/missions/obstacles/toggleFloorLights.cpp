/*
 * Swaps one floor object for another when a player-tagged collider enters; either reference may be
 * unset, and further entries only set the same two states again.
 */
#include "missions/obstacles/toggleFloorLights.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"

namespace mischief {

void toggleFloorLights::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kPlayerTag)) return;
    if (floorToActivate) floorToActivate->setActive(true);
    if (floorToDeactivate) floorToDeactivate->setActive(false);
}

void toggleFloorLights::registerType(TypeRegistry& reg) {
    reg.type<toggleFloorLights>("toggleFloorLights")
        .field("floorToActivate", &toggleFloorLights::floorToActivate)
        .field("floorToDeactivate", &toggleFloorLights::floorToDeactivate);
}

}  // namespace mischief
