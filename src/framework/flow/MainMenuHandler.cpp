// Game-start advert once the facade is ready; the advert test scene.
#include "framework/flow/MainMenuHandler.h"

#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/VAROApplication.h"

namespace mischief {

// Reports the game start to the ad facade from start(), or keeps polling until the facade is
// initialised; a separate method opens the advert test scene.
void MainMenuHandler::registerType(TypeRegistry& reg) {
    reg.type<MainMenuHandler>("MainMenuHandler")
        .method("TestIconAdShow", &MainMenuHandler::TestIconAdShow)
        .method("LoadAdsTestSceneWithLoadingScreen", &MainMenuHandler::LoadAdsTestSceneWithLoadingScreen);
}

void MainMenuHandler::start() {
    TestIconAdShow();
}

void MainMenuHandler::TestIconAdShow() {
    // Each call either reports the start or schedules one more try, so the polling ends by itself
    // after the report. The number of tries has no limit.
    if (AdInitializer::initialized)
        AdInitializer::ShowGameStartedAdd();
    else
        invoke("TestIconAdShow", kRetrySeconds);
}

void MainMenuHandler::LoadAdsTestSceneWithLoadingScreen() {
    VAROApplication::LoadLevel("AdsTestScene");
}

}  // namespace mischief
