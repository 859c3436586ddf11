// On a gangster: at its death ("DeathHandler") leaves a template where it fell and reveals a hint.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class SpawnObjectOnDeath : public Component {
  public:
    Ref<SceneObject> Template;  // instantiated at the gangster's pose
    Ref<SceneObject> pwdText;   // hint text, hidden before the first frame

    void start() override;
    void DeathHandler();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
