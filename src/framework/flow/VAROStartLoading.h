// The splash scene: loads the main menu once the splash animation has played.
#pragma once

#include <string>

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class VAROStartLoading : public Component {
  public:
    std::string SceneToLoad = "MainMenu";
    float AnimationTime = 1;  // seconds

    // The load waits this much longer than the animation.
    static constexpr float kExtraDelay = 0.2f;

    void start() override;
    void StartLoading();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
