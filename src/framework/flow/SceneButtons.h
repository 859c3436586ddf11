// Buttons that go to another scene, for menus that have no handler of their own (the start menu hub,
// the cut scene): directly, or through the loading scene.
#pragma once

#include <string>

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class SceneButtons : public Component {
  public:
    void LoadWithLoadingScreen(std::string scene);
    void LoadDirectly(std::string scene);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
