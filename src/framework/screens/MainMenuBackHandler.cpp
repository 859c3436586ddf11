// Main menu back key and exit button.
#include "framework/screens/MainMenuBackHandler.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "core/TypeRegistry.h"
#include "framework/base/ExitDialogueToggle.h"
#include "framework/screens/BackKeyButton.h"

namespace mischief {

void MainMenuBackHandler::registerType(TypeRegistry& reg) {
    reg.type<MainMenuBackHandler>("MainMenuBackHandler")
        .field("ExitDialogue", &MainMenuBackHandler::ExitDialogue)
        .field("ExitDialogueInstance", &MainMenuBackHandler::ExitDialogueInstance)
        .method("GameExitButtonPressed", &MainMenuBackHandler::GameExitButtonPressed);
}

void MainMenuBackHandler::update() {
    if (!input().getKeyDown(Key::Escape)) return;
    // A panel shown over the scene (settings, a dialog) closes first; the exit dialog is on top of all.
    if (!isExitDialogueOpen(ExitDialogueInstance) && BackKeyButton::topmost(engine())) return;
    toggleExitDialogue(engine(), ExitDialogue, ExitDialogueInstance, foundTimeScale_);
}

void MainMenuBackHandler::GameExitButtonPressed() {
    if (!isExitDialogueOpen(ExitDialogueInstance))
        openExitDialogue(engine(), ExitDialogue, ExitDialogueInstance, foundTimeScale_);
}

}  // namespace mischief
