// Door side detection for GameController::Open.
#include "prank/DetectObjects.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "prank/GameController.h"

namespace mischief {

// Keeps the two side flags opposite: a marker's tag sets one and clears the other in the same
// call, so the side entered last wins, and an object with another tag leaves both as they were.
void DetectObjects::onTriggerEnter(Collider& other) {
    GameController* gc = GameController::instance();
    if (!gc) return;
    if (other.object().compareTag("OpenOutSide")) {
        gc->outSide = true;
        gc->inside = false;
    } else if (other.object().compareTag("OpenInside")) {
        gc->outSide = false;
        gc->inside = true;
    }
}

void DetectObjects::registerType(TypeRegistry& reg) {
    reg.type<DetectObjects>("DetectObjects");
}

}  // namespace mischief
