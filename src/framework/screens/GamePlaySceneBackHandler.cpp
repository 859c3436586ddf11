// Gameplay back key.
#include "framework/screens/GamePlaySceneBackHandler.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/ExitDialogueToggle.h"
#include "framework/screens/BackKeyButton.h"

namespace mischief {

void GamePlaySceneBackHandler::registerType(TypeRegistry& reg) {
    reg.type<GamePlaySceneBackHandler>("GamePlaySceneBackHandler")
        .field("ExitDialogue", &GamePlaySceneBackHandler::ExitDialogue)
        .field("ExitDialogueInstance", &GamePlaySceneBackHandler::ExitDialogueInstance);
}

void GamePlaySceneBackHandler::start() {
    AdInitializer::HideBannerView();
    AdInitializer::ShowGamePlayStartAdd();
}

void GamePlaySceneBackHandler::update() {
    if (!input().getKeyDown(Key::Escape)) return;
    // A panel shown over the scene (settings, a dialog) closes first; the exit dialog is on top of all.
    if (!isExitDialogueOpen(ExitDialogueInstance) && BackKeyButton::topmost(engine())) return;
    toggleExitDialogue(engine(), ExitDialogue, ExitDialogueInstance, foundTimeScale_);
}

}  // namespace mischief
