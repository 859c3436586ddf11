// A chaser: while its navigation agent runs it walks the navigation mesh after the player, re-aimed
// every frame, tagged "Enemy" for the melee components and showing its health bar. With the agent
// off it stands where it is, untagged. Its walk animation follows the agent's speed.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class NavMeshAgent;
class PlayerHandler;
class SceneObject;
class Transform;
class TypeRegistry;

class NavMeshController : public Component {
  public:
    Ref<SceneObject> myPlayer;    // the player
    Ref<NavMeshAgent> Agent;      // own agent, taken before the first frame
    Ref<SceneObject> Target;      // the player's transform (its object), taken before the first frame
    Ref<SceneObject> healthBar;   // shown once the chase starts

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);

  private:
    Ref<PlayerHandler> handler_;     // a gangster of the scene; kept, unused
    bool warnedNoAgent_ = false;
};

}  // namespace mischief
