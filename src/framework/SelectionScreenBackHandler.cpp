// Level selection back key.
#include "framework/SelectionScreenBackHandler.h"

#include "core/Input.h"
#include "core/TypeRegistry.h"
#include "framework/AdInitializer.h"
#include "framework/BackHandler.h"

namespace mischief {

void SelectionScreenBackHandler::registerType(TypeRegistry& reg) {
    // The scene to return to is a field, so each scene can name its own.
    reg.type<SelectionScreenBackHandler>("SelectionScreenBackHandler")
        .field("MainMenuSceneName", &SelectionScreenBackHandler::MainMenuSceneName);
}

// Both calls are class-wide and need no reference to the facade; without an ad service neither
// shows an advert.
void SelectionScreenBackHandler::start() {
    AdInitializer::ShowBannerView();
    AdInitializer::ShowSelectionScreenEntredAd();
}

void SelectionScreenBackHandler::update() {
    // Reacts to the key going down, not to it being held, so one press asks for one scene change.
    if (input().getKeyDown(Key::Escape)) BackHandler::goBack(scenes(), MainMenuSceneName);
}

}  // namespace mischief
