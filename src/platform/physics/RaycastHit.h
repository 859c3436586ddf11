// The result of a ray or sphere cast. Safe to keep in a component field across frames: the
// collider is a handle that reads empty once that collider is gone.
#pragma once

#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;
class TypeRegistry;

struct RaycastHit {
    Vec3 point{0, 0, 0};   // where the ray (or the swept sphere's surface) touched
    Vec3 normal{0, 0, 0};  // surface normal at `point`, unit length
    float distance = 0;    // along the ray from its origin (for a sphere cast: the centre's travel)
    Ref<Collider> collider;

    // Shortcuts through `collider`; null when there was no hit or the collider is gone.
    Rigidbody* rigidbody() const;
    SceneObject* object() const;
    SceneObject* gameObject() const { return object(); }
    Transform* transform() const;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
