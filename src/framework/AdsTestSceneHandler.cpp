// Advert test scene back button.
#include "framework/AdsTestSceneHandler.h"

#include "core/TypeRegistry.h"
#include "framework/VAROApplication.h"

namespace mischief {

void AdsTestSceneHandler::registerType(TypeRegistry& reg) {
    // The method is registered by name so that a scene's button can call it; there are no fields
    // to set.
    reg.type<AdsTestSceneHandler>("AdsTestSceneHandler")
        .method("BackButtonPressed", &AdsTestSceneHandler::BackButtonPressed);
}

void AdsTestSceneHandler::BackButtonPressed() {
    // The target scene is fixed here, unlike BackHandler's, which is a field.
    VAROApplication::LoadLevel("MainMenu");
}

}  // namespace mischief
