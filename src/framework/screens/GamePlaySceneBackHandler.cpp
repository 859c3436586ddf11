// Gameplay back key.
#include "framework/screens/GamePlaySceneBackHandler.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/ExitDialogueToggle.h"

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
    if (input().getKeyDown(Key::Escape)) toggleExitDialogue(engine(), ExitDialogue, ExitDialogueInstance, foundTimeScale_);
}

}  // namespace mischief
