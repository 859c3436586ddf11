// Collider base and the shape types: registration, bounds and analytic point queries. Bodies and
// the world are told of the collider through the physics service.
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace mischief {

namespace detail {

// Turns collider fields and the object's transform into shapes that carry their scale already,
// then answers bounds and nearest-point queries from them by plain arithmetic. Both queries
// rebuild the shape on every call, so they see the current fields and transform and need no
// physics world. Raycasts, enabling, disabling and field edits go through PhysicsWorld instead,
// where the collider must have joined before a cast can find it. Registration at the end exposes
// the fields and rejects bad scene values; the shape code still clamps, because fields can also be
// changed directly.
ScaledShape scaledShape(const Collider& c) {
    ScaledShape s;
    const Transform& t = c.object().transform();
    s.kind = c.shape();
    s.origin = t.position();
    s.rotation = t.rotation();
    s.scale = t.lossyScale();
    const Vec3 as = glm::abs(s.scale);
    // The centre keeps the sign of the scale, so a mirrored object moves it to the other side,
    // while the sizes below use the absolute scale and stay positive.
    s.center = c.center * s.scale;
    switch (s.kind) {
        case ColliderShape::Box: {
            auto& b = static_cast<const BoxCollider&>(c);
            // Size (1, 2, 1) under scale (2, 1, 1) gives half extents (1, 1, 0.5).
            s.half = glm::max(glm::abs(b.size) * as * 0.5f, Vec3(kMinShapeSize));
            break;
        }
        case ColliderShape::Sphere: {
            auto& sp = static_cast<const SphereCollider&>(c);
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 under
            // (1, 3, 2) becomes 1.5.
            s.radius = std::max(std::abs(sp.radius) * std::max({as.x, as.y, as.z}), kMinShapeSize);
            s.half = Vec3(s.radius);
            break;
        }
        case ColliderShape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            // The direction is used as a vector index below, so an out-of-range value must be
            // clamped first.
            s.axis = std::clamp(cap.direction, 0, 2);
            const float along = as[s.axis];
            // The modulo picks the two axes across the capsule; for axis 2 they are 0 and 1. The
            // larger one scales the radius.
            const float across = std::max(as[(s.axis + 1) % 3], as[(s.axis + 2) % 3]);
            s.radius = std::max(std::abs(cap.radius) * across, kMinShapeSize);
            const float h = std::abs(cap.height) * along;
            // Radius 0.5 and height 2 leave a half segment of 0.5, so the half extent along the
            // axis is 1. Height 0.6 would give 0.3 - 0.5, which is held at 0 and leaves a sphere.
            s.halfSegment = std::max(0.0f, h * 0.5f - s.radius);
            s.half = Vec3(s.radius);
            s.half[s.axis] += s.halfSegment;
            break;
        }
        case ColliderShape::Plane: {
            auto& pl = static_cast<const PlaneCollider&>(c);
            const float th = std::max(std::abs(pl.thickness), 0.01f);
            // The second size component runs along z. With thickness 1 and a y scale of 2 the half
            // height is 1 and the centre drops by 1, which keeps the top face at the collider's
            // centre.
            s.half =
                glm::max(Vec3(std::abs(pl.size.x), th, std::abs(pl.size.y)) * as * 0.5f, Vec3(kMinShapeSize));
            // The surface is at the centre; the solid hangs below it.
            s.center = (c.center - Vec3(0, th * 0.5f, 0)) * s.scale;
            break;
        }
        case ColliderShape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            // These zeros are what an empty mesh ends up with: a box of minimum size at the
            // object's origin.
            Vec3 lo(0), hi(0);
            bool first = true;
            for (Vec3 v : m.vertices) {
                // Vertices are scaled before the comparison because a negative scale swaps which
                // one is lowest and highest.
                const Vec3 w = (v + c.center) * s.scale;
                lo = first ? w : glm::min(lo, w);
                hi = first ? w : glm::max(hi, w);
                first = false;
            }
            // Replaces the centre set before the switch; the collider's own centre is already in
            // every vertex sum.
            s.center = (lo + hi) * 0.5f;
            s.half = glm::max((hi - lo) * 0.5f, Vec3(kMinShapeSize));
            break;
        }
    }
    return s;
}

// Works in the shape's unrotated frame around its centre, where each case is a simple clamp, and
// rotates the result back. No scale is undone because the dimensions already include it.
Vec3 closestPointOn(const ScaledShape& s, const Collider& c, Vec3 p) {
    const Vec3 wc = s.worldCenter();
    const Quat inv = glm::inverse(s.rotation);
    const Vec3 local = inv * (p - wc);
    Vec3 q = local;
    switch (s.kind) {
        case ColliderShape::Sphere: {
            const float d = glm::length(local);
            // Dividing only when outside also keeps d above zero. With radius 1, the local point
            // (3, 0, 4) has d = 5 and lands on (0.6, 0, 0.8).
            if (d > s.radius) q = local * (s.radius / d);
            break;
        }
        case ColliderShape::Capsule: {
            Vec3 seg(0);
            // Finds the nearest point of the core segment first; the rest is then the sphere case
            // around that point.
            seg[s.axis] = std::clamp(local[s.axis], -s.halfSegment, s.halfSegment);
            const Vec3 off = local - seg;
            const float d = glm::length(off);
            q = d > s.radius ? seg + off * (s.radius / d) : local;
            break;
        }
        default:
            // Serves box, plane and mesh. A point inside a mesh's box comes back unchanged even
            // when it lies off the triangles.
            q = glm::clamp(local, -s.half, s.half);
            break;
    }
    (void)c;
    return wc + s.rotation * q;
}

}  // namespace detail

namespace {

Bounds rotatedBounds(const detail::ScaledShape& s) {
    // Extents of a rotated box: sum of the absolute rotated axes.
    const glm::mat3 r = glm::mat3_cast(s.rotation);
    Vec3 e(0);
    // A box with half extents (1, 1, 1) turned 45 degrees about y gets about (1.41, 1, 1.41).
    for (int i = 0; i < 3; ++i) e += glm::abs(r[i]) * s.half[i];
    // Rotation does not change a sphere, so the box sum, which would grow it, is replaced.
    if (s.kind == ColliderShape::Sphere) e = Vec3(s.radius);
    if (s.kind == ColliderShape::Capsule) {
        // The extent is the reach of the segment's end plus the radius. Half segment 1 and radius
        // 0.5, tilted 45 degrees in the xy plane, give about (1.21, 1.21, 0.5).
        Vec3 axis = r[s.axis] * s.halfSegment;
        e = glm::abs(axis) + Vec3(s.radius);
    }
    return {s.worldCenter(), e};
}

// Null when the engine has no physics service, so callers must test the result.
detail::PhysicsWorld* worldOf(const Component& c) {
    Physics* p = Physics::of(c.engine());
    return p ? &p->world() : nullptr;
}

}  // namespace

Collider::~Collider() {
    // The derived part is already destroyed here, so neither shape() nor the subclass fields may
    // be used from this call.
    detail::PhysicsWorld::forget(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return object().getComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    return rotatedBounds(detail::scaledShape(*this));
}

Vec3 Collider::closestPoint(Vec3 p) const {
    return detail::closestPointOn(detail::scaledShape(*this), *this, p);
}

bool Collider::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    std::vector<RaycastHit> all;
    if (!detail::PhysicsWorld::raycastAll(*this, ray.origin, ray.direction, maxDistance, all)) return false;
    // Accepts only a hit on this collider from the collected list; `hit` is left untouched when
    // there is none.
    for (const RaycastHit& h : all)
        if (h.collider.get() == this) {
            hit = h;
            return true;
        }
    return false;
}

void Collider::onEnable() {
    if (detail::PhysicsWorld* w = worldOf(*this))
        w->addCollider(*this);
    else
        Log::error("Collider on " + object().path() +
                   " has no physics service to join (call installPhysics).");
}

void Collider::onDisable() {
    // Goes through a static call, so leaving does not depend on finding the service again.
    detail::PhysicsWorld::leave(*this);
}

void Collider::onDestroy() {
    if (detail::PhysicsWorld* w = worldOf(*this)) w->colliderDestroyed(*this);
}

void Collider::applyFields() {
    if (detail::PhysicsWorld* w = worldOf(*this)) w->colliderEdited(*this);
}

Bounds CapsuleCollider::localBounds() const {
    const int axis = std::clamp(direction, 0, 2);
    Vec3 e(radius);
    // Half the height never falls below the radius: radius 0.5 with height 0.6 gives 0.5.
    e[axis] = std::max(height * 0.5f, radius);
    return {center, e};
}

Bounds PlaneCollider::localBounds() const {
    const float th = std::max(thickness, 0.01f);
    // Lowering the centre by half the thickness puts the top face exactly at `center`.
    return {center - Vec3(0, th * 0.5f, 0), Vec3(size.x * 0.5f, th * 0.5f, size.y * 0.5f)};
}

Bounds MeshCollider::localBounds() const {
    // Guards the reads of vertices[0] below.
    if (vertices.empty()) return {center, Vec3(0)};
    Vec3 lo = vertices[0], hi = vertices[0];
    for (Vec3 v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return Bounds::fromMinMax(lo + center, hi + center);
}

// ---- registration ----

void Collider::registerType(TypeRegistry& reg) {
    reg.type<Collider>("Collider")
        .field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center);
}

namespace {
bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void BoxCollider::registerType(TypeRegistry& reg) {
    reg.type<BoxCollider>("BoxCollider")
        .base<Collider>()
        .field("size", &BoxCollider::size)
        .validate([](const BoxCollider& b) -> std::string {
            // The finite test is needed for NaN, which would pass every `<= 0` comparison.
            if (!finite(b.size) || b.size.x <= 0 || b.size.y <= 0 || b.size.z <= 0)
                return "size must be positive on every axis";
            return "";
        });
}

void SphereCollider::registerType(TypeRegistry& reg) {
    reg.type<SphereCollider>("SphereCollider")
        .base<Collider>()
        .field("radius", &SphereCollider::radius)
        .validate([](const SphereCollider& s) -> std::string {
            return std::isfinite(s.radius) && s.radius > 0 ? "" : "radius must be positive";
        });
}

void CapsuleCollider::registerType(TypeRegistry& reg) {
    reg.type<CapsuleCollider>("CapsuleCollider")
        .base<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction)
        .validate([](const CapsuleCollider& c) -> std::string {
            if (!std::isfinite(c.radius) || c.radius <= 0) return "radius must be positive";
            if (!std::isfinite(c.height) || c.height <= 0) return "height must be positive";
            if (c.direction < 0 || c.direction > 2) return "direction must be 0 (x), 1 (y) or 2 (z)";
            return "";
        });
}

void PlaneCollider::registerType(TypeRegistry& reg) {
    reg.type<PlaneCollider>("PlaneCollider")
        .base<Collider>()
        .field("size", &PlaneCollider::size)
        .field("thickness", &PlaneCollider::thickness)
        .validate([](const PlaneCollider& p) -> std::string {
            // Written as `!(x > 0)` so that NaN is rejected too; infinity needs the separate test.
            if (!(p.size.x > 0) || !(p.size.y > 0) || !std::isfinite(p.size.x) || !std::isfinite(p.size.y))
                return "size must be positive";
            return std::isfinite(p.thickness) && p.thickness > 0 ? "" : "thickness must be positive";
        });
}

void MeshCollider::registerType(TypeRegistry& reg) {
    reg.type<MeshCollider>("MeshCollider")
        .base<Collider>()
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles)
        .validate([](const MeshCollider& m) -> std::string {
            // Six indices make two triangles and seven are refused. An empty list passes.
            if (m.triangles.size() % 3 != 0) return "triangles must hold whole index triples";
            for (int i : m.triangles)
                if (i < 0 || static_cast<size_t>(i) >= m.vertices.size())
                    return "triangle index " + std::to_string(i) + " is outside the vertex list";
            return "";
        });
}

}  // namespace mischief
