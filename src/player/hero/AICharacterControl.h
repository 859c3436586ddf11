// A computer-driven alternative to ThirdPersonUserControl: a navigation agent plans the way to
// `target` and its desired velocity becomes the character's Move every frame. The agent moves
// its own position but never turns the character (Move does).
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class NavMeshAgent;
class SceneObject;
class ThirdPersonCharacter;
class TypeRegistry;

class AICharacterControl : public Component {
  public:
    Ref<NavMeshAgent> agent;             // on this object
    Ref<ThirdPersonCharacter> character;  // on this object
    Ref<SceneObject> target;             // where to walk

    void SetTarget(SceneObject* newTarget);

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
