// Level selection back key.
#include "framework/SelectionScreenBackHandler.h"

#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/TypeRegistry.h"
#include "framework/AdInitializer.h"

namespace mischief {

void SelectionScreenBackHandler::registerType(TypeRegistry& reg) {
    reg.type<SelectionScreenBackHandler>("SelectionScreenBackHandler")
        .field("MainMenuSceneName", &SelectionScreenBackHandler::MainMenuSceneName);
}

void SelectionScreenBackHandler::start() {
    AdInitializer::ShowBannerView();
    AdInitializer::ShowSelectionScreenEntredAd();
}

void SelectionScreenBackHandler::update() {
    if (!input().getKeyDown(Key::Escape)) return;
    Log::info("selectionscene Back1 ");
    scenes().loadScene(MainMenuSceneName);
    Log::info("selectionscene Back 2");
}

}  // namespace mischief
