// The advert test scene's back button: back to the main menu through the loading scene.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class AdsTestSceneHandler : public Component {
  public:
    void BackButtonPressed();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
