// Tells the ad facade that the game has started once the facade is initialised (asking again every
// second until it is), and opens the advert test scene.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class MainMenuHandler : public Component {
  public:
    static constexpr float kRetrySeconds = 1;

    void start() override;
    void TestIconAdShow();
    void LoadAdsTestSceneWithLoadingScreen();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
