// Asynchronous load behind the loading screen with fades and progress.
#include "framework/flow/ASyncSceneLoader.h"

#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "framework/flow/LoadingPace.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mischief {

void ASyncSceneLoader::registerType(TypeRegistry& reg) {
    reg.type<ASyncSceneLoader>("ASyncSceneLoader")
        .field("BlackGui", &ASyncSceneLoader::BlackGui)
        .field("LoadingScreen", &ASyncSceneLoader::LoadingScreen)
        .field("LoadingScaleImage", &ASyncSceneLoader::LoadingScaleImage)
        .field("LoadingTextMaskImage", &ASyncSceneLoader::LoadingTextMaskImage)
        .field("LoadingPercentage", &ASyncSceneLoader::LoadingPercentage)
        .method("DemoSceneLoadAsync", &ASyncSceneLoader::DemoSceneLoadAsync);
}

// The time scale returns to 1 before the routine starts because its pace counts deltaTime(), and a
// menu may have left play slowed. Both fade groups and the label are optional; the load runs
// without them.
void ASyncSceneLoader::DemoSceneLoadAsync(std::string scene) {
    if (LoadingPercentage) LoadingPercentage->setText("0");
    if (LoadingScreen) LoadingScreen->object().setActive(true);
    time().setTimeScale(1);
    if (BlackGui) BlackGui->fadeOut();
    startRoutine(loadRoutine(std::move(scene)));
}

Routine ASyncSceneLoader::loadRoutine(std::string scene) {
    if (LoadingScreen) {
        // The screen takes the taps from the start of its fade, so the interface beneath cannot be
        // used while the load runs.
        if (CanvasGroup* g = LoadingScreen->canvasGroup()) g->blocksRaycasts = true;
        LoadingScreen->fadeIn();
    }
    async = scenes().loadSceneAsync(scene);
    if (!async) co_return;  // the scene manager has logged why
    // Held until the screen has faded in and its bar has filled.
    async->allowSceneActivation = false;
    LoadingPace pace{kFadeInSeconds};
    shownProgress_ = 0;
    bool barStopped = false;
    while (!async->isDone()) {
        shownProgress_ = pace.shown(async->progress());
        if (!barStopped) showProgress(shownProgress_);
        // Updated after the bar is drawn, so the frame that first reaches kBarStop is still shown
        // and only later ones are skipped.
        barStopped = barStopped || shownProgress_ >= kBarStop;
        // Until the pace is done the loaded scene is held back, and with it the end of this loop.
        if (pace.done()) async->allowSceneActivation = true;
        co_await NextFrame{};
        pace.advance(time().deltaTime());
    }
}

void ASyncSceneLoader::showProgress(float progress) {
    // The offset makes the bar full at the point where it stops: 0.5 shows as 0.6, and 0.9 as 1.0.
    const float shown = progress + 0.1f;
    if (LoadingScaleImage)
        if (Image* img = LoadingScaleImage->getComponent<Image>()) img->fillAmount = shown;
    if (LoadingTextMaskImage) {
        Transform& t = LoadingTextMaskImage->transform();
        const Vec3 s = t.localScale();
        t.setLocalScale({shown, s.y, s.z});
    }
}

void ASyncSceneLoader::update() {
    // Before the first load `async` is empty and the label is left alone. The cast drops the
    // fraction, so 0.457 shows as 45; a finished load shows 100 whatever the pace says.
    if (async && LoadingPercentage)
        LoadingPercentage->setText(std::to_string(static_cast<int>((async->isDone() ? 1.f : shownProgress_) * 100)));
}

}  // namespace mischief
