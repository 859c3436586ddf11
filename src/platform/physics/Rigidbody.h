// A simulated body: mass, drag, gravity and kinematic switches, rotation and position locks,
// velocity and forces.
//
// Its colliders are the ones on its object and on children without a body of their own. The
// transform and the body are kept in step both ways: the physics step writes the pose into the
// transform, and a script that moves the transform teleports the body (velocity kept).
//
// Host semantics (fixed steps of Time::fixedDeltaTime):
// - drag: each step velocity *= max(0, 1 - drag x step) (angularDrag likewise); nothing else damps.
// - Force and Acceleration modes act during the next step; Impulse and VelocityChange change
//   velocity() at once (angular impulses at the next step, when the inertia is known).
// - any force, torque or velocity set wakes a sleeping body.
// - field edits (mass, drag, useGravity, isKinematic, constraints) take effect at the next step.
#pragma once

#include <cstdint>

#include "core/Component.h"
#include "core/Math.h"

namespace mischief {

class TypeRegistry;
namespace detail {
struct BodyProxy;
class BulletWorld;
class PhysicsWorld;
}  // namespace detail

enum class ForceMode {
    Force,           // N, scaled by the step and divided by mass
    Acceleration,    // m/s^2, scaled by the step, mass ignored
    Impulse,         // N s, divided by mass
    VelocityChange,  // m/s, mass ignored
};

// Bit flags; combine with |. Values match the usual editor numbering so scene data can give numbers.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & 126);
}
constexpr bool hasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) == flags;
}

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    // ---- scene data (rejected by the loader when mass <= 0 or a drag < 0) ----
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its transform / movePosition; pushes dynamic bodies
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Principal moments of inertia (kg m^2) about the body's own axes; all zero (the default)
    // derives them from the colliders and the mass. A body whose colliders are much smaller than
    // what it stands for (a rider standing in for a craft) sets them so torques turn it believably.
    Vec3 inertiaTensor{0, 0, 0};

    // ---- state ----
    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 v);
    // Radians per second, world axes.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 w);
    // Velocity of a world point moving with the body (linear plus rotational part).
    Vec3 pointVelocity(Vec3 worldPoint) const;
    Vec3 worldCenterOfMass() const;

    // The body's pose is its object's world pose; setting it teleports.
    Vec3 position() const;
    Quat rotation() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    // Kinematic bodies sweep to the target during the next step (pushing what is in the way);
    // dynamic bodies are placed there at the next step.
    void movePosition(Vec3 p);
    void moveRotation(Quat q);

    // ---- forces (world axes; the Relative forms take the body's own axes) ----
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    // ---- rotation lock shortcuts over `constraints` ----
    bool freezeRotation() const { return hasAll(constraints, RigidbodyConstraints::FreezeRotation); }
    void setFreezeRotation(bool frozen);

    // ---- sleeping ----
    bool isSleeping() const;
    void wakeUp();
    void sleep();

    static void registerType(TypeRegistry& reg);

    void onEnable() override;
    void onDisable() override;

  private:
    friend class detail::BulletWorld;
    friend class detail::PhysicsWorld;
    void touched();  // wakes the body and marks its state to be pushed

    detail::BodyProxy* proxy_ = nullptr;
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 force_{0, 0, 0};         // N, world, for the next step
    Vec3 acceleration_{0, 0, 0};  // m/s^2, world, for the next step
    Vec3 torque_{0, 0, 0};        // N m, world
    Vec3 angularAcceleration_{0, 0, 0};
    Vec3 angularImpulse_{0, 0, 0};
    bool hasMoveTarget_ = false;
    bool hasRotateTarget_ = false;
    Vec3 moveTarget_{0, 0, 0};
    Quat rotateTarget_{1, 0, 0, 0};
    bool stateDirty_ = false;  // velocity or forces changed by a script since the last step
    bool wantSleep_ = false;
};

}  // namespace mischief
