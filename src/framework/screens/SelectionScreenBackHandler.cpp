// Level selection back key.
#include "framework/screens/SelectionScreenBackHandler.h"

#include "core/Input.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/screens/BackHandler.h"
#include "framework/screens/BackKeyButton.h"

namespace mischief {

// Gives the level selection its back key and announces the screen to the ad facade on start. The
// scene load and its log lines come from BackHandler::goBack.
void SelectionScreenBackHandler::registerType(TypeRegistry& reg) {
    reg.type<SelectionScreenBackHandler>("SelectionScreenBackHandler")
        .field("MainMenuSceneName", &SelectionScreenBackHandler::MainMenuSceneName);
}

void SelectionScreenBackHandler::start() {
    AdInitializer::ShowBannerView();
    AdInitializer::ShowSelectionScreenEntredAd();
}

// The press is ignored for the whole frame in which a back key button was found shown.
void SelectionScreenBackHandler::update() {
    // A panel shown over the selection closes first.
    if (input().getKeyDown(Key::Escape) && !BackKeyButton::topmost(engine()))
        BackHandler::goBack(scenes(), MainMenuSceneName);
}

}  // namespace mischief
