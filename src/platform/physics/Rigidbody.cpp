// Rigidbody: the component side of a simulated body. State lives here between steps; the physics
// world pushes it into Bullet before each step and reads it back after.
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace mischief {

// Holds the script-facing state of a body and turns calls on it into values waiting for the
// physics world. Velocity setters, move targets and forces store their value and then go through
// touched(), which marks the state for pushing. Questions that depend on the simulation, such as
// centre of mass, inertia and sleep, go to static PhysicsWorld functions that take the body.
// Enabling joins the world, disabling leaves it, and destruction makes the world forget the body.
Rigidbody::~Rigidbody() {
    detail::PhysicsWorld::forget(*this);
}

void Rigidbody::touched() {
    stateDirty_ = true;
    // The latest call wins: a force after sleep() cancels the requested sleep.
    wantSleep_ = false;
}

void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = v;
    touched();
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    touched();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    // Starts at zero, so the result is the object's position if no offset gets written.
    Vec3 offset(0);
    detail::PhysicsWorld::centreOfMassOffset(*this, offset);
    return transform().position() + transform().rotation() * offset;
}

// The spin part is the cross product with the arm from the centre of mass: a spin of (0,0,2) at a
// point 3 m along x adds (0,6,0).
Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

Vec3 Rigidbody::position() const {
    // A pending target is reported before the step has carried it out, so a script reads back what
    // it just asked for.
    return hasMoveTarget_ ? moveTarget_ : transform().position();
}
Quat Rigidbody::rotation() const {
    return hasRotateTarget_ ? rotateTarget_ : transform().rotation();
}

void Rigidbody::setPosition(Vec3 p) {
    // Drops a pending movePosition, which would otherwise pull the body away from the teleport. A
    // pending rotation target is left alone.
    hasMoveTarget_ = false;
    transform().setPosition(p);
}

void Rigidbody::setRotation(Quat q) {
    hasRotateTarget_ = false;
    transform().setRotation(q);
}

void Rigidbody::movePosition(Vec3 p) {
    moveTarget_ = p;
    hasMoveTarget_ = true;
    touched();
}

void Rigidbody::moveRotation(Quat q) {
    // Kept at unit length because rotation() returns this target as it is and other methods rotate
    // vectors by it.
    rotateTarget_ = glm::normalize(q);
    hasRotateTarget_ = true;
    touched();
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    // One NaN added to an accumulator would stay there through every later addition, so the whole
    // call is dropped, without waking the body.
    if (!std::isfinite(f.x) || !std::isfinite(f.y) || !std::isfinite(f.z)) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            acceleration_ += f;
            break;
        case ForceMode::Impulse:
            // An impulse of 10 N s on a mass of 2 adds 5 m/s. The lower bound prevents a division
            // by zero, as a script can set mass without the loader's check.
            velocity_ += f / std::max(mass, 1e-7f);
            break;
        case ForceMode::VelocityChange:
            velocity_ += f;
            break;
    }
    touched();
}

void Rigidbody::addRelativeForce(Vec3 f, ForceMode mode) {
    // Uses rotation(), so with a moveRotation pending the force follows the target's axes, not the
    // current ones.
    addForce(rotation() * f, mode);
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.z)) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += t;
            break;
        case ForceMode::Impulse:
            // With the body in the world the inertia is known: change the spin at once.
            if (glm::mat3 invI; !isKinematic && detail::PhysicsWorld::inverseInertiaWorld(*this, invI))
                angularVelocity_ += invI * t;
            else
                angularImpulse_ += t;
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += t;
            break;
    }
    touched();
}

void Rigidbody::addRelativeTorque(Vec3 t, ForceMode mode) {
    addTorque(rotation() * t, mode);
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode) {
    addForce(f, mode);
    // The arm starts at the centre of mass, so a push straight through it adds no spin: (0,10,0)
    // applied 2 m along x gives a torque of (0,0,20).
    addTorque(glm::cross(worldPoint - worldCenterOfMass(), f), mode);
}

void Rigidbody::setFreezeRotation(bool frozen) {
    // Position locks survive both ways: FreezePositionY (4) becomes 116 when frozen and 4 again
    // when released. Releasing also clears rotation axes that were locked singly.
    constraints = frozen ? (constraints | RigidbodyConstraints::FreezeRotation)
                         : (constraints & ~RigidbodyConstraints::FreezeRotation);
    if (frozen) angularVelocity_ = Vec3(0);
}

bool Rigidbody::isSleeping() const {
    return detail::PhysicsWorld::isSleeping(*this);
}

void Rigidbody::wakeUp() {
    // Comes along with the world call so that an earlier sleep() request is withdrawn too.
    touched();
    detail::PhysicsWorld::wakeUp(*this);
}

void Rigidbody::sleep() {
    // Just a request. It must not go through touched(), which would clear this flag again.
    wantSleep_ = true;
    velocity_ = angularVelocity_ = Vec3(0);
}

void Rigidbody::onEnable() {
    if (Physics* p = Physics::of(engine()))
        p->world().addBody(*this);
    else
        Log::error("Rigidbody on " + object().path() +
                   " has no physics service to join (call installPhysics).");
}

void Rigidbody::onDisable() {
    detail::PhysicsWorld::leave(*this);
}

void Rigidbody::registerType(TypeRegistry& reg) {
    reg.enumeration<RigidbodyConstraints>("RigidbodyConstraints",
                                          {{"None", RigidbodyConstraints::None},
                                           {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                           {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                           {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                           {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                           {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                           {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                           {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                           {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                           {"FreezeAll", RigidbodyConstraints::FreezeAll}});
    reg.type<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .field("inertiaTensor", &Rigidbody::inertiaTensor)
        .method("WakeUp", &Rigidbody::wakeUp)
        .method("Sleep", &Rigidbody::sleep)
        .validate([](const Rigidbody& rb) -> std::string {
            // NaN compares false with everything, so the sign test alone would let it through.
            if (!std::isfinite(rb.mass) || rb.mass <= 0) return "mass must be positive";
            if (!std::isfinite(rb.drag) || rb.drag < 0) return "drag must not be negative";
            if (!std::isfinite(rb.angularDrag) || rb.angularDrag < 0)
                return "angularDrag must not be negative";
            const Vec3 i = rb.inertiaTensor;
            // Summing tests the three axes in one go, since a NaN or infinity in one of them
            // leaves the sum non-finite. Zero passes because it asks for derived moments.
            if (!std::isfinite(i.x + i.y + i.z) || i.x < 0 || i.y < 0 || i.z < 0)
                return "inertiaTensor must not be negative";
            const int c = static_cast<int>(rb.constraints);
            // 126 is the sum of the six axis flags, 2 to 64, so 14 passes while 1 or 128 leaves a
            // bit outside the mask and is refused.
            if (c < 0 || (c & ~126) != 0) return "constraints holds an unknown flag";
            return "";
        });
}

}  // namespace mischief
