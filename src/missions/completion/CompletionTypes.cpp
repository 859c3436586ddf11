// The chat comes first: the trigger components hold references to it.
#include "missions/completion/CompletionTypes.h"

#include "core/TypeRegistry.h"
#include "missions/completion/CubeHandler.h"
#include "missions/completion/DestinationManager.h"
#include "missions/completion/DestionationScript.h"
#include "missions/completion/Destroyer.h"
#include "missions/completion/GameCompleteScript.h"
#include "missions/completion/GetThatNuclearWeapon.h"
#include "missions/completion/LevelFourManager.h"
#include "missions/completion/LevelThreeManager.h"
#include "missions/completion/SaveTheBriefcase.h"
#include "missions/completion/ShowLevelObjects.h"
#include "missions/completion/agentMeetingScript.h"
#include "missions/completion/captureBriefcase.h"
#include "missions/completion/keyScript.h"
#include "missions/completion/levelFiveManager.h"

namespace mischief {

// Passes the one registry to each type's own registerType, which files the type under a string
// name together with the fields and methods it exposes. A component added to this group needs its
// own line here as well as its own registerType. FinishSpot has no line because it declares no
// registerType.
void registerCompletionTypes(TypeRegistry& reg) {
    GameCompleteScript::registerType(reg);
    agentMeetingScript::registerType(reg);
    GetThatNuclearWeapon::registerType(reg);
    SaveTheBriefcase::registerType(reg);
    captureBriefcase::registerType(reg);
    keyScript::registerType(reg);
    LevelThreeManager::registerType(reg);
    levelFiveManager::registerType(reg);
    LevelFourManager::registerType(reg);
    // CubeHandler and the types after it up to ShowLevelObjects hold no reference to
    // GameCompleteScript, so the chat's place in the list does not matter to them.
    CubeHandler::registerType(reg);
    Destroyer::registerType(reg);
    DestinationManager::registerType(reg);
    DestionationScript::registerType(reg);
    ShowLevelObjects::registerType(reg);
}

}  // namespace mischief
