// Shows OnLoad only on the first load of its scene per installation (the preference key is the
// scene's name), a first-time help panel for instance.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class FirstTimeSceneLoad : public Component {
  public:
    Ref<SceneObject> OnLoad;

    void start() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
