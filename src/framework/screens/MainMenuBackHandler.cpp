// Main menu back key and exit button.
#include "framework/screens/MainMenuBackHandler.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "core/TypeRegistry.h"
#include "framework/base/ExitDialogueToggle.h"

namespace mischief {

void MainMenuBackHandler::registerType(TypeRegistry& reg) {
    reg.type<MainMenuBackHandler>("MainMenuBackHandler")
        .field("ExitDialogue", &MainMenuBackHandler::ExitDialogue)
        .field("ExitDialogueInstance", &MainMenuBackHandler::ExitDialogueInstance)
        .method("GameExitButtonPressed", &MainMenuBackHandler::GameExitButtonPressed);
}

void MainMenuBackHandler::update() {
    if (input().getKeyDown(Key::Escape)) toggleExitDialogue(engine(), ExitDialogue, ExitDialogueInstance, foundTimeScale_);
}

void MainMenuBackHandler::GameExitButtonPressed() {
    if (!isExitDialogueOpen(ExitDialogueInstance))
        openExitDialogue(engine(), ExitDialogue, ExitDialogueInstance, foundTimeScale_);
}

}  // namespace mischief
