// A stand-alone loading screen that holds the loaded scene back until progress passes 0.8, its
// slider showing the progress, paced to fill over at least MinimumSeconds.
#pragma once

#include <memory>
#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "framework/flow/LoadingPace.h"

namespace mischief {

class AsyncLoad;
class Slider;
class TypeRegistry;

class LoadingManager : public Component {
  public:
    std::string LevelName;
    Ref<Slider> loadingSlider;
    std::shared_ptr<AsyncLoad> asyncOper;
    float MinimumSeconds = 0.6f;

    static constexpr float kActivateAbove = 0.8f;

    void start() override;
    void update() override;
    void startLoading();
    void ActivateScene();

    static void registerType(TypeRegistry& reg);

  private:
    LoadingPace pace_;
};

}  // namespace mischief
