// Mission level selection locks from the eight unlock keys.
#include "framework/levels/LevelLockManager.h"

#include <iterator>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROApplication.h"
#include "missions/progression/PlayerPositionManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"

namespace mischief {

// Reads the mission unlock values from the preferences and applies them to the level buttons, then
// starts the mission a button asks for. awake() fills the level fields, start() copies them into
// levelLocks, and lockUnlock() opens or closes each button from that list, so the three depend on
// this order. startLevel() passes the choice on through a preference and a class-wide level number
// before it changes scene. The scrollbar methods only move the view.
void LevelLockManager::registerType(TypeRegistry& reg) {
    reg.type<LevelLockManager>("LevelLockManager")
        .field("viewSlider", &LevelLockManager::viewSlider)
        .field("slideValue", &LevelLockManager::slideValue)
        .field("levelTwo", &LevelLockManager::levelTwo)
        .field("levelThere", &LevelLockManager::levelThere)
        .field("levelFour", &LevelLockManager::levelFour)
        .field("levelFive", &LevelLockManager::levelFive)
        .field("levelSix", &LevelLockManager::levelSix)
        .field("levelSeven", &LevelLockManager::levelSeven)
        .field("levelEight", &LevelLockManager::levelEight)
        .field("levelNine", &LevelLockManager::levelNine)
        .field("levelTen", &LevelLockManager::levelTen)
        .field("levelLocks", &LevelLockManager::levelLocks)
        .field("buttons", &LevelLockManager::buttons)
        .field("missionSceneName", &LevelLockManager::missionSceneName)
        .method("startLevel", &LevelLockManager::startLevel)
        .method("backToMain", &LevelLockManager::backToMain)
        .method("moveLeft", &LevelLockManager::moveLeft)
        .method("moveRight", &LevelLockManager::moveRight)
        .method("lockUnlock", &LevelLockManager::lockUnlock);
}

void LevelLockManager::awake() {
    Preferences& p = prefs();
    // The order must match PrefKeys::MissionLevelUnlocks, because values are paired by position.
    // The assertion below checks the count only, so two swapped entries would still compile.
    int* const unlocks[] = {&levelTwo, &levelThere, &levelFour,  &levelFive,
                            &levelSix, &levelSeven, &levelEight, &levelNine};
    static_assert(std::size(unlocks) == PrefKeys::MissionLevelUnlocks.size());
    for (size_t i = 0; i < std::size(unlocks); ++i) *unlocks[i] = p.getInt(PrefKeys::MissionLevelUnlocks[i]);
}

void LevelLockManager::start() {
    // Overwrites whatever the registered levelLocks field held. Index 0 stands for mission level
    // 2, as level 1 has no lock.
    levelLocks = {levelTwo, levelThere, levelFour, levelFive, levelSix, levelSeven, levelEight, levelNine};
    lockUnlock();
}

void LevelLockManager::lockUnlock() {
    // Both limits are needed: levelLocks is a registered field that may hold fewer than eight
    // entries when this method is called from outside.
    for (int i = 0; i < kLockedLevels && i < static_cast<int>(levelLocks.size()); ++i) {
        const int value = levelLocks[i];
        Log::info("level num: " + std::to_string(value));
        SceneObject* button = i < static_cast<int>(buttons.size()) ? buttons[i].get() : nullptr;
        if (!button) {
            Log::warning("LevelLockManager on " + object().path() + " has no button for mission level " +
                         std::to_string(i + 2));
            // A missing button skips its own level only; the remaining ones are still set.
            continue;
        }
        // Any value other than 0 opens the level, not just 1.
        if (value != 0) {
            // The overlay is destroyed, not hidden, so this class can't put the lock back on an
            // opened button.
            if (Transform* overlay = button->transform().child(1)) engine().destroy(overlay->object());
        } else {
            Log::info("value of num is now  " + std::to_string(value));
            if (Button* b = button->getComponent<Button>()) b->interactable = false;
        }
    }
}

// Relies on closed buttons not taking presses: levelLocks isn't consulted here.
void LevelLockManager::startLevel(int levelNumber) {
    // Stores the number as passed in, counted from 1 and before the range check, while
    // currentLevel below counts from 0.
    prefs().setInt(PrefKeys::SelectedLevel, levelNumber);
    // The mission scene plays the class-wide mission level number, and the loading scene goes on
    // to the stored scene: set both, or the tap would start whatever level and scene came last.
    int mission = levelNumber - 1;
    // Valid values are 0 to 8, as the eight locked levels come on top of the open first one. Level
    // 9 gives 8 and passes; level 10 gives 9 and level 0 gives -1, and both fall back to mission
    // 0.
    if (mission < 0 || mission > kLockedLevels) {
        Log::warning("LevelLockManager on '" + object().path() + "': there is no mission " +
                     std::to_string(levelNumber) + "; starting mission 1");
        mission = 0;
    }
    PlayerPositionManager::currentLevel = mission;
    VAROApplication::LoadLevel(missionSceneName);
}

void LevelLockManager::backToMain() {
    scenes().loadScene("startMenu");
}

void LevelLockManager::moveLeft() {
    // Left raises the scrollbar value and right lowers it. With slideValue at its default of 0,
    // neither moves the view.
    if (viewSlider) viewSlider->setValue(viewSlider->value() + slideValue);
}

void LevelLockManager::moveRight() {
    if (viewSlider) viewSlider->setValue(viewSlider->value() - slideValue);
}

}  // namespace mischief
