// Start zone of a prank level: player placement, arrows, start prompt and objective panel.
#include "prank/LevelStartHandler.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "prank/GameController.h"
#include "prank/PickUpItem.h"
#include "prank/SceneList.h"
#include "prank/UIController.h"

namespace mischief {

namespace {

// Leads the player to the place where a prank level begins. Showing the level's root puts the
// player at the start position, and from then on the arrows are turned toward this zone. Entering
// the zone shows the start prompt and records the player's object, which
// GameController::ActivateLevel later moves. Leaving hides the prompt again and brings the
// objective panel back while items are still missing. The panel is reached through the controller
// and its UI, and a missing link leaves it unchanged.
void showObjectivePanel(bool shown) {
    GameController* hub = GameController::instance();
    if (hub && hub->ui && hub->ui->objectTextObj) hub->ui->objectTextObj->setActive(shown);
}

}  // namespace

void LevelStartHandler::start() {
    // Runs when the level's root object is shown: the player starts where this level wants.
    GameController* hub = GameController::instance();
    // Without a controller, a player or a start position, the player stays where the scene put
    // them.
    if (!hub || !hub->player || !playerLevelStartPosition) return;
    const Transform& at = playerLevelStartPosition->transform();
    hub->player->transform().setPositionAndRotation(at.position(), at.rotation());
}

void LevelStartHandler::update() {
    // The target is this object's own position, read again on each update, so the arrows stay
    // right if the zone or an arrow moves.
    const Vec3 zone = transform().position();
    for (const Ref<SceneObject>& arrow : {arrowObjTranform, carArrowObjTranform})
        if (arrow) arrow->transform().lookAt(zone);
}

// An empty slot counts as not picked, as it does in ActivateLevel, while an empty list counts as
// complete.
bool LevelStartHandler::allItemsPicked() const {
    for (const Ref<PickUpItem>& item : itemsToPickUpFirst)
        if (!item || !item->isPickedUp) return false;
    return true;
}

void LevelStartHandler::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    setListActive(levelObjToActivate, kStartPromptIndex, true, "levelObjToActivate", *this);
    // Kept after the player leaves the zone, because ActivateLevel needs it to know which object
    // to place.
    playerObj = &other.object();
    showObjectivePanel(false);
}

void LevelStartHandler::onTriggerExit(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    setListActive(levelObjToActivate, kStartPromptIndex, false, "levelObjToActivate", *this);
    // A level with no items to collect therefore keeps the panel hidden on leaving.
    if (!allItemsPicked()) showObjectivePanel(true);
}

void LevelStartHandler::registerType(TypeRegistry& reg) {
    // The list includes startLevel and count, which ActivateLevel changes during play; a count set
    // beforehand would enter its sum.
    reg.type<LevelStartHandler>("LevelStartHandler")
        .field("levelObjToActivate", &LevelStartHandler::levelObjToActivate)
        .field("playerPositionNearLift", &LevelStartHandler::playerPositionNearLift)
        .field("playerObj", &LevelStartHandler::playerObj)
        .field("joystick", &LevelStartHandler::joystick)
        .field("itemsToPickUpFirst", &LevelStartHandler::itemsToPickUpFirst)
        .field("playerCam", &LevelStartHandler::playerCam)
        .field("levelStartCamera", &LevelStartHandler::levelStartCamera)
        .field("playerLevelStartPosition", &LevelStartHandler::playerLevelStartPosition)
        .field("levelMainObjectiveText", &LevelStartHandler::levelMainObjectiveText)
        .field("MissionStartObjectiveTexts", &LevelStartHandler::MissionStartObjectiveTexts)
        .field("arrowObjTranform", &LevelStartHandler::arrowObjTranform)
        .field("carArrowObjTranform", &LevelStartHandler::carArrowObjTranform)
        .field("startLevel", &LevelStartHandler::startLevel)
        .field("count", &LevelStartHandler::count)
        .field("dummyObj", &LevelStartHandler::dummyObj)
        .field("sceneViewCamera", &LevelStartHandler::sceneViewCamera)
        .field("carControllerObj", &LevelStartHandler::carControllerObj)
        .field("opponentAnimController", &LevelStartHandler::opponentAnimController);
}

}  // namespace mischief
