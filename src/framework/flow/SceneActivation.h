// Loads the prank scene "GamePlay" as soon as its scene starts.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class SceneActivation : public Component {
  public:
    void start() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
