// Registers the physics folder's types (bases before derived) and installs its services.
#include "platform/physics/PhysicsTypes.h"

#include <memory>

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "platform/physics/CarBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace mischief {

// Passes the registry to the registerType of each physics, navigation and car type, and equips an
// engine with the services those components work with. Collider must stay ahead of the shape
// colliders that build on it.
void registerPhysicsTypes(TypeRegistry& reg) {
    Collider::registerType(reg);
    BoxCollider::registerType(reg);
    SphereCollider::registerType(reg);
    CapsuleCollider::registerType(reg);
    PlaneCollider::registerType(reg);
    MeshCollider::registerType(reg);
    Rigidbody::registerType(reg);
    RaycastHit::registerType(reg);
    NavMeshAgent::registerType(reg);
    CarWheel::registerType(reg);
    CarBody::registerType(reg);
}

void installPhysics(Engine& engine) {
    // Each service is checked on its own, so an engine that already has one gains just the other,
    // and an existing service keeps its state.
    if (!Physics::of(engine)) engine.addService(std::make_unique<Physics>(engine));
    if (!Navigation::of(engine)) engine.addService(std::make_unique<Navigation>(engine));
}

}  // namespace mischief
