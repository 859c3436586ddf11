// The loading screen's loader: fades the black cover out and the loading screen in while it loads
// the scene asynchronously (it replaces the current one); a fill image and a mask show progress
// + 0.1 until progress reaches 0.9, and a label shows the whole percentage until the switch. The
// shown progress fills over the fade-in second and the loaded scene waits for it, so the bar is
// seen filling however fast the load is.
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

    // The loading screen fades in, and its bar fills, over at least this long.
    static constexpr float kFadeInSeconds = 1;
    // Progress at which the bar stops following the load.
    static constexpr float kBarStop = 0.9f;

    void DemoSceneLoadAsync(std::string scene);
    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    Routine loadRoutine(std::string scene);
    void showProgress(float progress);
    float shownProgress_ = 0;  // the load's progress as the screen shows it
};

}  // namespace mischief
