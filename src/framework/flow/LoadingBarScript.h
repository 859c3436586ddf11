// A stand-alone loading screen: on its first frame it shows its bar and loads LoadingSceneName
// asynchronously, the bar and label following progress scaled so that 0.9 reads as full. The bar
// fills over at least MinimumSeconds, so the screen is read rather than flashed.
#pragma once

#include <memory>
#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class AsyncLoad;
class Slider;
class Text;
class TypeRegistry;

class LoadingBarScript : public Component {
  public:
    std::string LoadingSceneName;
    Ref<Text> loadingText;
    Ref<Slider> sliderBar;
    bool loadScene = false;
    float MinimumSeconds = 0.6f;

    void start() override;
    void update() override;

    // The bar's value for a load's progress: progress / 0.9, clamped to 0..1.
    static float barValue(float progress);

    static void registerType(TypeRegistry& reg);

  private:
    Routine loadRoutine();
    std::shared_ptr<AsyncLoad> async_;
};

}  // namespace mischief
