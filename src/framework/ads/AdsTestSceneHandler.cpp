// Advert test scene back button.
#include "framework/ads/AdsTestSceneHandler.h"

#include "core/TypeRegistry.h"
#include "framework/base/VAROApplication.h"

namespace mischief {

// Registers the back button's handler by name; pressing it asks VAROApplication to load the
// "MainMenu" level, and the component holds no state.
void AdsTestSceneHandler::registerType(TypeRegistry& reg) {
    reg.type<AdsTestSceneHandler>("AdsTestSceneHandler")
        .method("BackButtonPressed", &AdsTestSceneHandler::BackButtonPressed);
}

void AdsTestSceneHandler::BackButtonPressed() {
    VAROApplication::LoadLevel("MainMenu");
}

}  // namespace mischief
