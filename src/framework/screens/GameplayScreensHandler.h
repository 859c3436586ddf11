// The framework gameplay scene's pause, level complete and level failed screens and their buttons
// (restart, home, next level). Completing the highest unlocked level unlocks the next one, never
// beyond "TotalLevels". Gameplay code reaches the scene's handler through the class-wide forms.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "framework/base/PrefKeys.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class GameplayScreensHandler : public Component {
  public:
    // Found by the names "PauseScreen", "GameCompleteScreen" and "GameFailScreen" when empty.
    Ref<SceneObject> PauseScreen;
    Ref<SceneObject> GCScreen;
    Ref<SceneObject> GFScreen;
    Ref<SceneObject> RandomCardScreen;  // gift cards
    bool GiveCardOnLevelComplete = false;
    // The count of open levels that completing a level raises. Each level set keeps its own, so a
    // scene of another set (the swimming levels) leaves the prank levels' count alone.
    std::string UnlockKey{PrefKeys::UnlockedLevelsCount};

    static inline Ref<GameplayScreensHandler> Instance;

    void start() override;

    void PauseButtonPressed();
    void ResumeButtonPressed();
    static void LevelDidCompleted();
    static void ShowLevelCompleteScreen();
    void LevelDidCompletedNonStatic();
    void GiftDidGivenNonStatic();
    static void LevelDidFailed();
    void LevelDidFailedNonStatic();
    void RestartButtonPressed();
    void HomeButtonPressed();
    void NextLevelButtonPressed();

    // The unlock count after completing `selected` with `unlocked` levels open out of `total`.
    static int unlockedAfterCompleting(int selected, int unlocked, int total);

    static void registerType(TypeRegistry& reg);

  private:
    void levelDidCompleted();
    void showLevelCompleteScreen();
    void levelDidFailed();
};

}  // namespace mischief
