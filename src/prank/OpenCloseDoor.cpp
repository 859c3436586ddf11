// Door trigger: hands its animator to GameController and shows the door button. The delayed reset
// runs on this component, so each walk-out keeps its own pending reset.
#include "prank/OpenCloseDoor.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "prank/GameController.h"
#include "prank/UIController.h"

namespace mischief {

void OpenCloseDoor::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    GameController* gc = GameController::instance();
    if (!gc) return;
    gc->doorAnimController = anim;
    if (gc->ui && gc->ui->doorsObj) gc->ui->doorsObj->setActive(true);
}

void OpenCloseDoor::onTriggerExit(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    GameController* gc = GameController::instance();
    if (!gc) return;
    if (gc->ui && gc->ui->doorsObj) gc->ui->doorsObj->setActive(false);
    startRoutine(gc->falseAll());
}

void OpenCloseDoor::registerType(TypeRegistry& reg) {
    reg.type<OpenCloseDoor>("OpenCloseDoor").field("anim", &OpenCloseDoor::anim);
}

}  // namespace mischief
