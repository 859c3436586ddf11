// Gameplay exit dialog.
#include "framework/screens/ExitButtonGameplayHandler.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/VAROApplication.h"
#include "framework/base/VAROGameplaySettings.h"

namespace mischief {

// Runs the gameplay exit dialog from awake until one of its two buttons is pressed. awake saves
// the current time scale and slows the game; "no" puts the saved scale back and destroys the
// dialog object, while "yes" sets normal speed and loads the exit scene.
void ExitButtonGameplayHandler::registerType(TypeRegistry& reg) {
    reg.type<ExitButtonGameplayHandler>("ExitButtonGameplayHandler")
        .field("GameplayExitSceneName", &ExitButtonGameplayHandler::GameplayExitSceneName)
        .method("ExitGameplayNoPressed", &ExitButtonGameplayHandler::ExitGameplayNoPressed)
        .method("ExitGameplayYesPressed", &ExitButtonGameplayHandler::ExitGameplayYesPressed);
}

void ExitButtonGameplayHandler::awake() {
    // Has to be read before the next line overwrites it, or "no" would leave the game slowed.
    foundTimeScale_ = time().timeScale();
    time().setTimeScale(VAROApplication::kDialogueTimeScale);
    AdInitializer::ShowGameplayExitDialogueAdd();
    // Replaces whatever the registered field held before.
    GameplayExitSceneName = VAROGameplaySettings::Instance().getMAIN_MENU_NAME();
}

void ExitButtonGameplayHandler::ExitGameplayNoPressed() {
    time().setTimeScale(foundTimeScale_);
    engine().destroy(object());
}

void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
    time().setTimeScale(1);
    VAROApplication::LoadLevel(GameplayExitSceneName);
    AdInitializer::ShowBackToMainMenuScreenAdd();
}

}  // namespace mischief
