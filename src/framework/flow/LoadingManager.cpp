// Loading with held activation.
#include "framework/flow/LoadingManager.h"

#include "core/SceneManager.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Slider.h"

namespace mischief {

// Starts an async load with activation held, then shows its progress on each update, limited by
// the pace. Activation is released from update() once the bar and the minimum time allow it, or
// earlier by calling the registered ActivateScene.
void LoadingManager::registerType(TypeRegistry& reg) {
    reg.type<LoadingManager>("LoadingManager")
        .field("LevelName", &LoadingManager::LevelName)
        .field("loadingSlider", &LoadingManager::loadingSlider)
        .field("MinimumSeconds", &LoadingManager::MinimumSeconds)
        .method("startLoading", &LoadingManager::startLoading)
        .method("ActivateScene", &LoadingManager::ActivateScene);
}

void LoadingManager::start() {
    startLoading();
}

void LoadingManager::startLoading() {
    // A null result turns update() and ActivateScene() into no-ops. Calling this again replaces
    // the operation and restarts the pace from zero.
    asyncOper = scenes().loadSceneAsync(LevelName);
    if (asyncOper) asyncOper->allowSceneActivation = false;
    pace_ = LoadingPace{MinimumSeconds};
}

void LoadingManager::update() {
    if (!asyncOper) return;
    const float shown = pace_.shown(asyncOper->progress());
    if (loadingSlider) loadingSlider->setValue(shown);
    // Both tests count: 0.5 s into a minimum of 0.6 s, a finished load shows 0.83, above the
    // threshold, but done() still holds the scene back.
    if (shown > kActivateAbove && pace_.done()) ActivateScene();
    pace_.advance(time().unscaledDeltaTime());
}

void LoadingManager::ActivateScene() {
    if (asyncOper) asyncOper->allowSceneActivation = true;
}

}  // namespace mischief
