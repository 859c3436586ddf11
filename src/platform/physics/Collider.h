// Base of every collider: the shape a scene object occupies in the physics world. A collider on an
// object with a Rigidbody (or below one) moves with that body; without one it is static. Game code
// sees only this header; the Bullet side lives in bullet/.
//
// Run-time edits of the object's scale, and of the public fields (size, radius, height, center,
// isTrigger) of a collider on a body, take effect at the next physics step: the world compares them
// against what it built. A static collider (no body) is compared when it joins, when its transform
// or an ancestor's changes, when its fields are set through the type registry (a script's set step:
// applyFields), and at Physics::sync(): a level of them costs nothing while it stands still, so
// game code that edits a static collider's fields in place without moving it calls sync().
// A body's solid colliders collide by the layer of the body's object; casts test each collider's
// own layer.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "platform/physics/Bounds.h"

namespace mischief {

class Rigidbody;
class TypeRegistry;
struct RaycastHit;
namespace detail {
struct ColliderProxy;
class BulletWorld;
class PhysicsWorld;
}  // namespace detail

enum class ColliderShape { Box, Sphere, Capsule, Plane, Mesh };

class Collider : public Component {
  public:
    ~Collider() override;

    // ---- scene data ----
    // A trigger reports enter/stay/exit and pushes nothing.
    bool isTrigger = false;
    // Shape centre in the object's own space.
    Vec3 center{0, 0, 0};

    virtual ColliderShape shape() const = 0;
    // The body this collider moves with: the nearest Rigidbody on this object or an ancestor.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape (from the current transform and fields).
    Bounds bounds() const;
    // The point of this collider nearest to `p` (p itself when inside). Box, sphere and capsule
    // are exact; plane and mesh answer with the nearest point of their bounds.
    Vec3 closestPoint(Vec3 p) const;
    // Casts against this collider alone (ignores layers and the trigger flag); needs the collider
    // to be in the world (enabled on an active object).
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

    static void registerType(TypeRegistry& reg);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // Fields set at run time (a script's set step) reach the physics world at its next step.
    void applyFields() override;

  protected:
    // Box around the shape in the object's own space (before position, rotation and scale).
    virtual Bounds localBounds() const = 0;

  private:
    friend class detail::BulletWorld;
    friend class detail::PhysicsWorld;
    detail::ColliderProxy* proxy_ = nullptr;
};

class BoxCollider : public Collider {
  public:
    Vec3 size{1, 1, 1};

    ColliderShape shape() const override { return ColliderShape::Box; }
    static void registerType(TypeRegistry& reg);

  protected:
    Bounds localBounds() const override { return {center, size * 0.5f}; }
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    ColliderShape shape() const override { return ColliderShape::Sphere; }
    static void registerType(TypeRegistry& reg);

  protected:
    Bounds localBounds() const override { return {center, Vec3(radius)}; }
};

// A cylinder with hemispherical caps along `direction` (0 = x, 1 = y, 2 = z). `height` is the
// full length including both caps; it never counts as less than 2 x radius (then it is a sphere).
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape shape() const override { return ColliderShape::Capsule; }
    static void registerType(TypeRegistry& reg);

  protected:
    Bounds localBounds() const override;
};

// Static ground: a flat rectangle of `size` (x by z) in the object's xz plane, facing its +y, with
// `thickness` of solid below the surface so that fast bodies do not tunnel through. Level geometry:
// it never becomes part of a Rigidbody (one above it gets a warning); moving its transform moves it.
class PlaneCollider : public Collider {
  public:
    Vec2 size{10, 10};
    float thickness = 1.0f;

    ColliderShape shape() const override { return ColliderShape::Plane; }
    static void registerType(TypeRegistry& reg);

  protected:
    Bounds localBounds() const override;
};

// Static triangle mesh (level geometry the scene marks): `vertices` in the object's space and
// `triangles` as index triples, clockwise seen from the walkable side. Like PlaneCollider it is
// never part of a Rigidbody. Replacing the lists at run time is noticed (their size or storage
// changes); editing vertices in place is not.
class MeshCollider : public Collider {
  public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;

    ColliderShape shape() const override { return ColliderShape::Mesh; }
    static void registerType(TypeRegistry& reg);

  protected:
    Bounds localBounds() const override;
};

}  // namespace mischief
