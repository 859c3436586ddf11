// What a collision hook receives: the other collider and body, how fast they met and where they
// touch. Built by the physics service for one call; do not keep the pointers past the hook
// (copy a Ref<Collider> if the other side is needed later).
#pragma once

#include <vector>

#include "core/Math.h"

namespace mischief {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vec3 point{0, 0, 0};   // world position of the contact
    Vec3 normal{0, 1, 0};  // unit, pointing from the other collider towards this one
    float separation = 0;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider (never null inside a hook)
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or null for static geometry
    // This side's velocity minus the other side's, as they were just before the step that made
    // the contact: a ball dropping onto the floor reports (0, -speed, 0) to itself.
    Vec3 relativeVelocity{0, 0, 0};
    // Total impulse the solver applied on this side in the step (N s).
    Vec3 impulse{0, 0, 0};
    std::vector<ContactPoint> contacts;

    SceneObject& gameObject() const;  // the other collider's object
    SceneObject& object() const { return gameObject(); }
    Transform& transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& getContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace mischief
