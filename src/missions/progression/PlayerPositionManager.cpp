// Level groups and start markers of the mission scene.
#include "missions/progression/PlayerPositionManager.h"

#include <string>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {

// Both counters are static and outlive the scene, so reloading the scene does not reset them.
// registerType hands this function to the registry as the type's class state.
void PlayerPositionManager::resetClassState() {
    currentLevel = 0;
    enemiesCount = 0;
}

// Removes the other levels' groups first, then places the player and the camera for the same level
// number. Either of the two may be absent, and then its step is skipped without a warning.
void PlayerPositionManager::start() {
    showHideLevelItems(currentLevel);
    if (playerHolder) setPlayerPosition(currentLevel);
    if (MainCam) setCamPosition(currentLevel);
}

void PlayerPositionManager::showHideLevelItems(int level) {
    // Stays false when the level lies past the end of levelItems or its slot is empty. With groups
    // 0 to 7 and level 8, the loop destroys all eight and the warning below reports it.
    bool kept = false;
    for (size_t i = 0; i < levelItems.size(); ++i) {
        SceneObject* group = levelItems[i].get();
        // An empty slot is skipped but still counts in i, so the later groups keep their level
        // numbers.
        if (!group) continue;
        if (static_cast<int>(i) == level) {
            // The group may be hidden in the scene, so it is switched on explicitly.
            group->setActive(true);
            kept = true;
        } else {
            // Destroyed, not hidden: nothing can bring another level's objects back.
            engine().destroy(*group);
        }
    }
    if (!kept)
        Log::warning("PlayerPositionManager on '" + object().path() +
                     "': levelItems has no group for level " + std::to_string(level) +
                     "; every level group is removed");
}

// The position in the list is the level number, and empty slots are skipped without shifting the
// others. With level 2 and four markers, marker 2 gives its position and rotation to the object
// while markers 0, 1 and 3 are hidden. When nothing matches, the existing markers have all been
// hidden, the object has not moved, and the caller turns the false result into a warning.
bool PlayerPositionManager::placeOnMarker(const std::vector<Ref<SceneObject>>& markers, int level,
                                          SceneObject& what, bool logIt) {
    bool placed = false;
    for (size_t i = 0; i < markers.size(); ++i) {
        SceneObject* marker = markers[i].get();
        if (!marker) continue;
        if (static_cast<int>(i) == level) {
            // The player's placement asks for this log line; the camera's does not.
            if (logIt) Log::info("Player positon" + std::to_string(level));
            what.transform().setPositionAndRotation(marker->transform().position(),
                                                    marker->transform().rotation());
            placed = true;
        } else {
            marker->setActive(false);
        }
    }
    return placed;
}

// Checks the holder again although start() already did, because this method is also registered by
// name and can be called without start().
void PlayerPositionManager::setPlayerPosition(int level) {
    if (!playerHolder) return;
    if (!placeOnMarker(playerPositions, level, *playerHolder, true))
        Log::warning("PlayerPositionManager on '" + object().path() +
                     "': playerPositions has no marker for level " + std::to_string(level) +
                     "; the player stays where the scene put it");
}

// Works like setPlayerPosition with the camera's own marker list, so a level can have a player
// marker and lack a camera marker, or the reverse.
void PlayerPositionManager::setCamPosition(int level) {
    if (!MainCam) return;
    if (!placeOnMarker(CameraPos, level, *MainCam, false))
        Log::warning("PlayerPositionManager on '" + object().path() +
                     "': CameraPos has no marker for level " + std::to_string(level) +
                     "; the camera stays where the scene put it");
}

// The strings are the names by which fields and methods are reached from outside the class, so
// renaming a member here must leave its string unchanged.
void PlayerPositionManager::registerType(TypeRegistry& reg) {
    reg.type<PlayerPositionManager>("PlayerPositionManager")
        .classState(&PlayerPositionManager::resetClassState)
        .field("playerPositions", &PlayerPositionManager::playerPositions)
        .field("CameraPos", &PlayerPositionManager::CameraPos)
        .field("levelItems", &PlayerPositionManager::levelItems)
        .field("MainCam", &PlayerPositionManager::MainCam)
        .field("playerHolder", &PlayerPositionManager::playerHolder)
        .field("score", &PlayerPositionManager::score)
        .field("kickButton", &PlayerPositionManager::kickButton)
        .field("punchButton", &PlayerPositionManager::punchButton)
        .field("pBar", &PlayerPositionManager::pBar)
        .field("pHealthBar", &PlayerPositionManager::pHealthBar)
        .field("thirdpersonCh", &PlayerPositionManager::thirdpersonCh)
        .field("GreenMap", &PlayerPositionManager::GreenMap)
        .field("ShopsMap", &PlayerPositionManager::ShopsMap)
        .field("num", &PlayerPositionManager::num)
        .field("EnemiesText", &PlayerPositionManager::EnemiesText)
        .field("TotalEnemies", &PlayerPositionManager::TotalEnemies)
        .method("showHideLevelItems", &PlayerPositionManager::showHideLevelItems)
        .method("setPlayerPosition", &PlayerPositionManager::setPlayerPosition)
        .method("setCamPosition", &PlayerPositionManager::setCamPosition)
        .method("Kick", &PlayerPositionManager::Kick)
        .method("Punch", &PlayerPositionManager::Punch)
        .method("ComboAction", &PlayerPositionManager::ComboAction);
}

}  // namespace mischief
