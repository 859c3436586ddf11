// The loading screen's loader: fades the black cover out and the loading screen in, then loads the
// scene asynchronously (it replaces the current one) while a fill image and a mask show progress
// + 0.1 until progress reaches 0.9, and a label shows the whole percentage until the switch.
#pragma once

#include <memory>
#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class AsyncLoad;
class FadeGroup;
class SceneObject;
class Text;
class TypeRegistry;

class ASyncSceneLoader : public Component {
  public:
    Ref<FadeGroup> BlackGui;
    Ref<FadeGroup> LoadingScreen;
    Ref<SceneObject> LoadingScaleImage;     // optional: its image's fill amount shows progress
    Ref<SceneObject> LoadingTextMaskImage;  // optional: its x scale shows progress
    Ref<Text> LoadingPercentage;
    std::shared_ptr<AsyncLoad> async;

    // The loading screen fades in this long before the load starts.
    static constexpr float kFadeInSeconds = 1;
    // Progress at which the bar stops following the load.
    static constexpr float kBarStop = 0.9f;

    void DemoSceneLoadAsync(std::string scene);
    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    Routine loadRoutine(std::string scene);
    void showProgress(float progress);
};

}  // namespace mischief
