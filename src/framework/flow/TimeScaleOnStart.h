// Sets the time scale when its scene starts: the start menu hub is entered from the prank and
// mission menus, which leave the game paused.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class TimeScaleOnStart : public Component {
  public:
    float TimeScale = 1;

    void awake() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
