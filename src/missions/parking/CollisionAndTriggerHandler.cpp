/*
 * Turns contact with a tagged object into a configured list of actions. Trigger entries and
 * collisions follow the same path with separate flags: the handler tests its flag and the tag,
 * clears the flag, runs its list and schedules the call that raises the flag again. Both flags
 * default to false, so a kind of contact stays unanswered until scene data or a reset call raises
 * its flag.
 */
#include "missions/parking/CollisionAndTriggerHandler.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace mischief {

void CollisionAndTriggerHandler::onTriggerEnter(Collider& other) {
    if (!isTriggerToBeCalled || !other.object().compareTag(comparingTag)) return;
    Log::info("Trigger Called");
    // Lowered before the actions run, so an entry that arrives during them or before the re-arm is
    // dropped, not queued.
    isTriggerToBeCalled = false;
    invoke("resetTriggerBool", kRearmSeconds);
    triggerCallBack.invoke();
    // Removal drops the pending re-arm with the component; the object stays.
    if (isDestroyAfterTrigger) engine().destroy(*this);
}

void CollisionAndTriggerHandler::onCollisionEnter(const Collision& collision) {
    if (!isCollisionToBeCalled || !collision.collider->object().compareTag(comparingTag)) return;
    Log::info("Collision called");
    isCollisionToBeCalled = false;
    // The flag is already down here, so a collision caused by the actions themselves does not run
    // them again.
    collisionCallBack.invoke();
    invoke("resetColliderBool", kRearmSeconds);
    // Both kinds of contact live in this one component, so removing it after a collision ends the
    // trigger side too.
    if (isDestroyAfterCollision) engine().destroy(*this);
}

void CollisionAndTriggerHandler::resetTriggerBool() {
    isTriggerToBeCalled = true;
}

void CollisionAndTriggerHandler::resetColliderBool() {
    isCollisionToBeCalled = true;
}

void CollisionAndTriggerHandler::registerType(TypeRegistry& reg) {
    reg.type<CollisionAndTriggerHandler>("CollisionAndTriggerHandler")
        .field("comparingTag", &CollisionAndTriggerHandler::comparingTag)
        .field("isCollisionToBeCalled", &CollisionAndTriggerHandler::isCollisionToBeCalled)
        .field("isDestroyAfterCollision", &CollisionAndTriggerHandler::isDestroyAfterCollision)
        .field("collisionCallBack", &CollisionAndTriggerHandler::collisionCallBack)
        .field("isTriggerToBeCalled", &CollisionAndTriggerHandler::isTriggerToBeCalled)
        .field("isDestroyAfterTrigger", &CollisionAndTriggerHandler::isDestroyAfterTrigger)
        .field("triggerCallBack", &CollisionAndTriggerHandler::triggerCallBack)
        .method("resetTriggerBool", &CollisionAndTriggerHandler::resetTriggerBool)
        .method("resetColliderBool", &CollisionAndTriggerHandler::resetColliderBool);
}

}  // namespace mischief
