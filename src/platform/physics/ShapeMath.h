// Collider shapes measured in world units: the object's scale applied to the collider's fields, the
// way both the Bullet backend and the analytic queries (bounds, closest point) read them.
// Internal to the physics folder; plain math.
#pragma once

#include "core/Math.h"
#include "platform/physics/Collider.h"

namespace mischief::detail {

struct ScaledShape {
    ColliderShape kind = ColliderShape::Box;
    Vec3 origin{0, 0, 0};  // world position of the object
    Quat rotation{1, 0, 0, 0};
    Vec3 center{0, 0, 0};   // shape centre from the origin, in the rotated frame (scaled)
    Vec3 half{0, 0, 0};     // Box / Plane: half extents; Sphere: radius on each axis
    float radius = 0;       // Sphere, Capsule
    float halfSegment = 0;  // Capsule: half the distance between the cap centres
    int axis = 1;           // Capsule
    Vec3 scale{1, 1, 1};    // the object's lossy scale
    Vec3 worldCenter() const { return origin + rotation * center; }
};

// The smallest dimension a shape is given, so that a zero scale never builds a degenerate shape.
inline constexpr float kMinShapeSize = 1e-4f;

ScaledShape scaledShape(const Collider& c);
// Nearest point of the shape to p (p itself inside). Plane and mesh use their bounds.
Vec3 closestPointOn(const ScaledShape& s, const Collider& c, Vec3 p);

}  // namespace mischief::detail
