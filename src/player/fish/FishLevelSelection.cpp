/*
 * Keeps the count of open levels within the button list and hands the chosen level to the gameplay
 * scene through preferences. `start` reads the count that `PlayLevel` later checks against.
 */
#include "player/fish/FishLevelSelection.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROApplication.h"

namespace mischief {

void FishLevelSelection::registerType(TypeRegistry& reg) {
    using S = FishLevelSelection;
    reg.type<S>("FishLevelSelection")
        .field("LevelButtons", &S::LevelButtons)
        .field("UnlockedLevels", &S::UnlockedLevels)
        .method("PlayLevel", &S::PlayLevel);
}

// `level` counts from 0, so finishing level 2 means three are done and a fourth opens, hence + 2.
// The larger value wins, so a replay locks nothing again, and the total caps it after the last
// level.
int FishLevelSelection::unlockedAfterCompleting(int level, int unlocked, int total) {
    return std::clamp(std::max(unlocked, level + 2), 1, std::max(1, total));
}

void FishLevelSelection::start() {
    const int total = static_cast<int>(LevelButtons.size());
    UnlockedLevels = std::clamp(prefs().getInt(PrefKeys::FishUnlockedLevels, 1), 1, std::max(1, total));
    for (int i = 0; i < total; ++i)
        if (SceneObject* b = LevelButtons[i].get())
            b->sendMessage(i < UnlockedLevels ? "UnlockButton" : "LockButton");
}

void FishLevelSelection::PlayLevel(int level) {
    if (level < 0 || level >= UnlockedLevels) return;  // the locked button answers the tap itself
    Preferences& p = prefs();
    // Stored before the load, because `FishLevel::start` reads it in the new scene.
    p.setInt(PrefKeys::SelectedLevel, level);
    p.setInt(PrefKeys::TotalLevels, static_cast<int>(LevelButtons.size()));
    Log::info("Swim level selected " + std::to_string(level + 1));
    VAROApplication::LoadLevel("Gameplay");
}

}  // namespace mischief
