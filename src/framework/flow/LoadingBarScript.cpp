// Stand-alone loading bar with a percentage label.
#include "framework/flow/LoadingBarScript.h"

#include <algorithm>

#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "framework/flow/LoadingPace.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace mischief {

// Runs one scene load as a routine, with the bar hidden until it begins. The first update() sets
// loadScene, which keeps later updates from starting a second load, and starts the routine. The
// routine holds scene activation back while it feeds paced progress to the slider and label, both
// of which may be unset.
void LoadingBarScript::registerType(TypeRegistry& reg) {
    reg.type<LoadingBarScript>("LoadingBarScript")
        .field("LoadingSceneName", &LoadingBarScript::LoadingSceneName)
        .field("loadingText", &LoadingBarScript::loadingText)
        .field("sliderBar", &LoadingBarScript::sliderBar)
        .field("loadScene", &LoadingBarScript::loadScene)
        .field("MinimumSeconds", &LoadingBarScript::MinimumSeconds);
}

float LoadingBarScript::barValue(float progress) {
    // A progress of 0.45 gives 0.5; from 0.9 up the result stays at 1.
    return std::clamp(progress / 0.9f, 0.f, 1.f);
}

void LoadingBarScript::start() {
    if (sliderBar) sliderBar->object().setActive(false);
}

void LoadingBarScript::update() {
    if (loadScene) return;
    loadScene = true;
    if (sliderBar) sliderBar->object().setActive(true);
    startRoutine(loadRoutine());
}

Routine LoadingBarScript::loadRoutine() {
    async_ = scenes().loadSceneAsync(LoadingSceneName);
    if (!async_) co_return;
    // Held before the routine first yields, so the new scene can't take over before the minimum
    // time is up.
    async_->allowSceneActivation = false;
    LoadingPace pace{MinimumSeconds};
    while (!async_->isDone()) {
        // With a minimum of 0.6 s, 0.3 s elapsed and a load at 0.9, the pace gives 0.5, the bar
        // 0.56 and the label "55%", as the cast drops the fraction.
        const float p = barValue(pace.shown(async_->progress()));
        if (sliderBar) sliderBar->setValue(p);
        if (loadingText) loadingText->setText(std::to_string(static_cast<int>(p * 100)) + "%");
        if (pace.done()) async_->allowSceneActivation = true;
        co_await NextFrame{};
        // Unscaled time keeps the bar filling while the game's time scale is 0.
        pace.advance(time().unscaledDeltaTime());
    }
}

}  // namespace mischief
