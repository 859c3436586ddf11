// A layout aid of the loading screen: keeps only the child tagged "AnimatedIcon" at position
// LoadedAnimationIndex among them shown, and reports an error while more than one such child is
// left in the scene.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class LoadingAnimationSelector : public Component {
  public:
    std::vector<std::string> names;  // rebuilt every frame
    int LoadedAnimationIndex = 0;

    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
