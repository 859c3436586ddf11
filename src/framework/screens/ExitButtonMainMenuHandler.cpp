// Main menu exit dialog.
#include "framework/screens/ExitButtonMainMenuHandler.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/VAROApplication.h"
#include "platform/render/Shell.h"

namespace mischief {

// Runs the main menu's exit dialog from awake until a button is pressed. awake saves the time
// scale and slows the game; "no" restores that scale and destroys the dialog object, while "yes"
// sets the scale to 1 and asks the shell to quit.
void ExitButtonMainMenuHandler::registerType(TypeRegistry& reg) {
    reg.type<ExitButtonMainMenuHandler>("ExitButtonMainMenuHandler")
        .method("ExitGameplayNoPressed", &ExitButtonMainMenuHandler::ExitGameplayNoPressed)
        .method("ExitGameplayYesPressed", &ExitButtonMainMenuHandler::ExitGameplayYesPressed);
}

void ExitButtonMainMenuHandler::awake() {
    // Read before the change below; afterwards the scale to give back would be lost.
    foundTimeScale_ = time().timeScale();
    time().setTimeScale(VAROApplication::kDialogueTimeScale);
    AdInitializer::ShowMainMenuExitDialogueAdd();
    Log::info("Exit Dialogue");
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
    time().setTimeScale(foundTimeScale_);
    engine().destroy(object());
}

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
    time().setTimeScale(1);
    Log::info("Quting Application");
    Shell::quit();
}

}  // namespace mischief
