// Loading with held activation.
#include "framework/flow/LoadingManager.h"

#include "core/SceneManager.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Slider.h"

namespace mischief {

void LoadingManager::registerType(TypeRegistry& reg) {
    reg.type<LoadingManager>("LoadingManager")
        .field("LevelName", &LoadingManager::LevelName)
        .field("loadingSlider", &LoadingManager::loadingSlider)
        .method("startLoading", &LoadingManager::startLoading)
        .method("ActivateScene", &LoadingManager::ActivateScene);
}

void LoadingManager::start() {
    startLoading();
}

void LoadingManager::startLoading() {
    asyncOper = scenes().loadSceneAsync(LevelName);
    if (asyncOper) asyncOper->allowSceneActivation = false;
}

void LoadingManager::update() {
    if (!asyncOper) return;
    if (loadingSlider) loadingSlider->setValue(asyncOper->progress());
    if (asyncOper->progress() > kActivateAbove) ActivateScene();
}

void LoadingManager::ActivateScene() {
    if (asyncOper) asyncOper->allowSceneActivation = true;
}

}  // namespace mischief
