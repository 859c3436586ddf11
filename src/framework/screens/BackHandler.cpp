// Menu back key.
#include "framework/screens/BackHandler.h"

#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/screens/BackKeyButton.h"

namespace mischief {

// Turns the back key into a scene load, after start has asked for the banner. The load sits in the
// static goBack, which takes everything it needs as arguments, so SelectionScreenBackHandler can
// share it.
void BackHandler::registerType(TypeRegistry& reg) {
    reg.type<BackHandler>("BackHandler").field("BackSceneName", &BackHandler::BackSceneName);
}

void BackHandler::start() {
    AdInitializer::ShowBannerView();
}

// topmost keeps its answer for the whole frame, so a panel closed by this press still blocks the
// load.
void BackHandler::update() {
    // A panel shown over the menu closes first.
    if (input().getKeyDown(Key::Escape) && !BackKeyButton::topmost(engine())) goBack(scenes(), BackSceneName);
}

void BackHandler::goBack(SceneManager& scenes, const std::string& sceneName) {
    Log::info("selectionscene Back1 ");
    scenes.loadScene(sceneName);
    Log::info("selectionscene Back 2");
}

}  // namespace mischief
