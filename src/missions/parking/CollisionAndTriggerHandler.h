// A relay: runs scene-configured actions when an object with the given tag enters its trigger or
// collides with it, answering each kind of contact at most once every 3 s.
#pragma once

#include <string>

#include "core/ActionList.h"
#include "core/Component.h"

namespace mischief {

class Collider;
struct Collision;
class TypeRegistry;

class CollisionAndTriggerHandler : public Component {
  public:
    std::string comparingTag = "PlayerCar";  // the tag that sets the relay off
    bool isCollisionToBeCalled = false;      // collisions are answered
    bool isDestroyAfterCollision = false;    // remove the relay after answering a collision
    ActionList collisionCallBack;
    bool isTriggerToBeCalled = false;  // trigger entries are answered
    bool isDestroyAfterTrigger = false;
    ActionList triggerCallBack;

    static constexpr float kRearmSeconds = 3;

    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

    // Re-arm the relay; reached by name.
    void resetTriggerBool();
    void resetColliderBool();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
