// Registration order: records and referenced types before the types that hold them.
#include "prank/PrankTypes.h"

#include "core/TypeRegistry.h"
#include "prank/ArrowMovement.h"
#include "prank/ClownPrankManager.h"
#include "prank/DetectObjects.h"
#include "prank/DisappearDummyBody.h"
#include "prank/Door.h"
#include "prank/GameController.h"
#include "prank/LevelInfo.h"
#include "prank/LevelStartHandler.h"
#include "prank/MusicManager.h"
#include "prank/OpenCloseDoor.h"
#include "prank/PickUpItem.h"
#include "prank/PrankWindowCue.h"
#include "prank/SliderType.h"
#include "prank/SoundManager.h"
#include "prank/TextCharacterByCharacterAppearance.h"
#include "prank/Timer.h"
#include "prank/UIController.h"

namespace mischief {

// The order of these calls matters: a new type goes below the types its fields refer to.
void registerPrankTypes(TypeRegistry& reg) {
    LevelInfo::registerType(reg);
    // Needed ahead of ClownPrankManager, the prank controller that holds these meter records.
    SliderType::registerType(reg);
    SoundManager::registerType(reg);
    MusicManager::registerType(reg);
    Timer::registerType(reg);
    PickUpItem::registerType(reg);
    // Comes after PickUpItem because itemsToPickUpFirst is a list of references to that type.
    LevelStartHandler::registerType(reg);
    GameController::registerType(reg);
    // The prank itself: typewriter before the UI that holds one.
    TextCharacterByCharacterAppearance::registerType(reg);
    UIController::registerType(reg);
    ClownPrankManager::registerType(reg);
    OpenCloseDoor::registerType(reg);
    DetectObjects::registerType(reg);
    Door::registerType(reg);
    DisappearDummyBody::registerType(reg);
    // Its prank field refers to ClownPrankManager, so this call has to stay below that
    // registration.
    PrankWindowCue::registerType(reg);
    ArrowMovement::registerType(reg);
}

}  // namespace mischief
