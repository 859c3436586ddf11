// Queries: ray casts (exact for the analytic shapes), sphere casts and sphere overlaps, filtered by
// layer mask and trigger flag.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "core/SceneObject.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/ShapeMath.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace mischief::detail {

// ---------------------------------------------------------------- queries

namespace {

// A point counts as inside when the collider's closest point to it is the point itself, within
// 1e-5. Meshes are answered with false, having no such inside here.
bool originInside(Collider& c, Vec3 p) {
    if (c.shape() == ColliderShape::Mesh) return false;
    const Vec3 q = c.closestPoint(p);
    return glm::length(q - p) < 1e-5f;
}

// The range check comes before the shift, since shifting a 32-bit value by 32 or more is
// undefined. A layer outside 0 to 31 matches no mask; mask 5 (binary 101) lets layers 0 and 2
// through.
bool layerOk(const Collider& c, uint32_t mask) {
    const int l = c.object().layer();
    return l >= 0 && l < 32 && ((mask >> l) & 1u);
}

// Broad-phase filter of the sphere queries: a collider passes on its layer and trigger flag, a body's
// compound when one of its solids is on a layer of the mask (its children are sorted out per hit).
bool shapeQueryMayTouch(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers) {
    const ObjectTag* t = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!t) return false;
    if (t->collider) return (!t->collider->key.trigger || triggers) && layerOk(*t->collider->collider, mask);
    if (!t->body) return false;
    const auto& solids = t->body->solids;
    // A body without solids fails here, as any_of over an empty list is false.
    return std::any_of(solids.begin(), solids.end(), [&](const ColliderProxy* cp) { return layerOk(*cp->collider, mask); });
}

// The one collider an object stands for (its own, or a body's only solid); null for a compound of several.
const Collider* soleColliderOf(const btBroadphaseProxy* proxy) {
    // Null also covers objects without a tag, so a caller must read it as "decide at the hit", not
    // as "nothing there".
    const ObjectTag* t = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!t) return nullptr;
    if (t->collider) return t->collider->collider;
    if (t->body && t->body->solids.size() == 1) return t->body->solids[0]->collider;
    return nullptr;
}

RaycastHit makeHit(Collider* c, Vec3 point, Vec3 normal, float distance) {
    RaycastHit h;
    h.point = point;
    const float len = glm::length(normal);
    // A zero normal cannot be scaled to unit length, so up stands in for it and no NaN reaches the
    // caller.
    h.normal = len > 0 ? normal / len : Vec3(0, 1, 0);
    h.distance = distance;
    h.collider = Ref<Collider>(c);
    return h;
}

}  // namespace

namespace {

// Exact ray tests for the analytic shapes (Bullet's iterative convex cast is slower and only close).
// `d` is unit length; a ray starting inside the shape does not hit it.
bool rayShape(const ScaledShape& s, Vec3 o, Vec3 d, float maxDist, float& tHit, Vec3& normal) {
    // The ray is moved into the shape's own frame, where the shape is centred and lined up with
    // the axes. A rotation keeps lengths, so a `t` found there is also the distance in the world.
    const Quat inv = glm::inverse(s.rotation);
    const Vec3 lo = inv * (o - s.worldCenter());
    const Vec3 ld = inv * d;
    // Solves t*t + 2*b*t + cc = 0 for the nearer root, which needs `ld` to be unit length. With m
    // = (-5,0,0), ld = (1,0,0) and r = 1: b = -5, cc = 24, disc = 1, so t = 4 and n = (-1,0,0).
    auto sphere = [&](Vec3 c, float r, float& t, Vec3& n) {
        const Vec3 m = lo - c;
        const float b = glm::dot(m, ld);
        const float cc = glm::dot(m, m) - r * r;
        // From inside or on the surface there is no hit. Past this test a positive `b` means the
        // ray points away from the sphere.
        if (cc <= 0) return false;
        const float disc = b * b - cc;
        if (disc < 0 || b > 0) return false;
        t = -b - std::sqrt(disc);
        n = (m + ld * t) / r;
        return true;
    };
    float t = 0;
    Vec3 n(0);
    bool hit = false;
    switch (s.kind) {
        case ColliderShape::Sphere:
            hit = sphere(Vec3(0), s.radius, t, n);
            break;
        case ColliderShape::Capsule: {
            const int ax = s.axis;
            Vec3 seg(0);
            // The nearest point of the core segment decides whether the start is inside: a capsule
            // is what lies within `radius` of that segment.
            seg[ax] = std::clamp(lo[ax], -s.halfSegment, s.halfSegment);
            if (glm::length(lo - seg) <= s.radius) return false;  // starts inside
            float best = std::numeric_limits<float>::infinity();
            // The side: a cylinder about the axis, valid between the cap centres.
            Vec3 po = lo, pd = ld;
            // Without the axis component the side becomes a circle test in the plane across the
            // axis. `pd` is then no longer unit length, hence the factor `a` in the quadratic.
            po[ax] = 0;
            pd[ax] = 0;
            const float a = glm::dot(pd, pd);
            // A ray along the axis leaves `a` near zero and cannot be divided by; it can reach the
            // caps but not the side.
            if (a > 1e-12f) {
                const float b = glm::dot(po, pd);
                const float c = glm::dot(po, po) - s.radius * s.radius;
                const float disc = b * b - a * c;
                if (disc >= 0) {
                    const float tc = (-b - std::sqrt(disc)) / a;
                    const float y = lo[ax] + ld[ax] * tc;
                    // A negative `tc` lies behind the start, and a point beyond the segment's ends
                    // belongs to the caps, which are tested next.
                    if (tc >= 0 && std::abs(y) <= s.halfSegment) {
                        best = tc;
                        n = (po + pd * tc) / s.radius;
                    }
                }
            }
            // The caps are tested as whole spheres. Their buried halves do no harm: the start is
            // known to be outside, so the ray crosses the outer surface first and the smallest
            // distance wins.
            for (float side : {-1.0f, 1.0f}) {
                Vec3 c(0), cn;
                c[ax] = side * s.halfSegment;
                float ts;
                if (sphere(c, s.radius, ts, cn) && ts < best) {
                    best = ts;
                    n = cn;
                }
            }
            // `best` is still infinite when neither the side nor a cap was hit.
            hit = std::isfinite(best);
            t = best;
            break;
        }
        default: {  // Box, Plane
            // Slab test: the ray is inside the box between its last entry into a pair of faces
            // (`tmin`) and its first exit from one (`tmax`).
            float tmin = -std::numeric_limits<float>::infinity(),
                  tmax = std::numeric_limits<float>::infinity();
            int axis = -1;
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                if (std::abs(lo[i]) > s.half[i]) inside = false;
                // A ray parallel to these two faces never crosses them: it misses if it starts
                // outside them, otherwise the pair sets no limit.
                if (std::abs(ld[i]) < 1e-12f) {
                    if (std::abs(lo[i]) > s.half[i]) return false;
                    continue;
                }
                // With half = 1, lo = -5 and ld = 1 this gives 4 and 6. For lo = 5 and ld = -1
                // they come out as 6 and 4, so the swap puts the entry first.
                float t0 = (-s.half[i] - lo[i]) / ld[i], t1 = (s.half[i] - lo[i]) / ld[i];
                if (t0 > t1) std::swap(t0, t1);
                // The axis of the latest entry is the face that is really hit, and its normal is
                // taken from it below.
                if (t0 > tmin) {
                    tmin = t0;
                    axis = i;
                }
                tmax = std::min(tmax, t1);
            }
            // Refused are a start inside, a ray that leaves one slab before it enters another, and
            // a box behind the start.
            if (inside || axis < 0 || tmin > tmax || tmin < 0) return false;
            t = tmin;
            n = Vec3(0);
            // The normal points against the ray: travelling towards positive x, it enters through
            // the face at -x.
            n[axis] = ld[axis] > 0 ? -1.0f : 1.0f;
            hit = true;
            break;
        }
    }
    // The outputs are written on a hit within range and left alone otherwise.
    if (!hit || t > maxDist) return false;
    tHit = t;
    normal = s.rotation * n;
    return true;
}

}  // namespace

// Returns whether something was hit. Without `all` the nearest hit goes to `hit`, which may be
// null; with `all` the hits go into that list and `hit` is left untouched.
bool BulletWorld::raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit* hit, uint32_t mask,
                          bool triggers, std::vector<RaycastHit>* all, const btCollisionObject* exclude) {
    const float len = glm::length(dir);
    // Written as !(maxDistance > 0) so that NaN is refused too. An infinite distance passes and is
    // cut to the maximum below.
    if (!finite(origin) || !std::isfinite(len) || len < 1e-12f || !(maxDistance > 0)) return false;
    syncIfStructureChanged();
    dir /= len;
    maxDistance = std::min(maxDistance, Physics::kMaxCastDistance);
    const Vec3 to = origin + dir * maxDistance;

    // Collects from two sources: analytic shapes while Bullet is still filtering candidates,
    // meshes through Bullet's own results. Both end in `record`, so the order in which objects
    // come up does not matter.
    struct CB : btCollisionWorld::RayResultCallback {
        BulletWorld* w;
        Vec3 from, dir;
        float maxDist;
        uint32_t mask;
        bool triggers;
        const btCollisionObject* exclude;
        std::vector<RaycastHit>* all;
        RaycastHit best;
        bool any = false;
        // Analytic shapes are tested here, exactly, and Bullet is only asked about meshes.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o == exclude) return false;
            const ObjectTag* t = tagOf(o);
            if (!t) return false;
            if (t->collider) {
                Collider& c = *t->collider->collider;
                if ((t->collider->key.trigger && !triggers) || !layerOk(c, mask)) return false;
                if (c.shape() == ColliderShape::Mesh) return true;
                test(c);
                // The collider has been dealt with already; true would make Bullet test it a
                // second time.
                return false;
            }
            // A body's compound is taken apart here, so its solids pass the layer test one by one
            // and can be recorded separately.
            if (t->body)
                for (ColliderProxy* cp : t->body->solids)
                    if (layerOk(*cp->collider, mask)) test(*cp->collider);
            return false;
        }
        void test(Collider& c) const {
            float t;
            Vec3 n;
            // Bullet declares the filter const, yet hits are recorded from within it. The cast is
            // valid because `cb` itself is not a const object.
            if (rayShape(scaledShape(c), from, dir, maxDist, t, n))
                const_cast<CB*>(this)->record(c, from + dir * t, n, t);
        }
        void record(Collider& c, Vec3 point, Vec3 n, float d) {
            RaycastHit h = makeHit(&c, point, n, d);
            if (all) {
                // One entry per collider, the nearest: a mesh can report several triangles along
                // the same ray.
                auto same = std::find_if(all->begin(), all->end(),
                                         [&](const RaycastHit& x) { return x.collider.get() == &c; });
                if (same == all->end())
                    all->push_back(h);
                else if (h.distance < same->distance)
                    *same = h;
                any = true;
                return;
            }
            if (!any || d < best.distance) {
                best = h;
                any = true;
            }
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // The index picks a child of a compound. For an object with a collider of its own
            // `colliderOf` ignores it, so a mesh's triangle number does no harm.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = w->colliderOf(r.m_collisionObject, child);
            // Returning the fraction unchanged, here and at the end, leaves the ray at full
            // length, so farther colliders are still reported when `all` wants them; `record`
            // picks the nearest.
            if (!c || !layerOk(*c, mask) || (c->isTrigger && !triggers) || originInside(*c, from))
                return m_closestHitFraction;
            Vec3 n = toVec(r.m_hitNormalLocal);
            if (!normalInWorldSpace)
                n = toVec(r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
            // A triangle met from behind has its normal turned, so the normal does not point along
            // the ray.
            if (glm::dot(n, dir) > 0) n = -n;
            // The fraction runs over the capped length: 0.25 of 40 units is a hit at 10.
            const float d = r.m_hitFraction * maxDist;
            record(*c, from + dir * d, n, d);
            return m_closestHitFraction;
        }
    } cb;
    cb.w = this;
    cb.from = origin;
    cb.dir = dir;
    cb.maxDist = maxDistance;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.exclude = exclude;
    cb.all = all;
    world_->rayTest(toBt(origin), toBt(to), cb);
    // Hits arrive in broad-phase order. The list is not emptied beforehand, so entries already in
    // it are sorted along with the new ones.
    if (all) std::sort(all->begin(), all->end(), [](auto& x, auto& y) { return x.distance < y.distance; });
    if (cb.any && hit && !all) *hit = cb.best;
    // For `all` the nearest hit stands for the cast in the debug view; a miss is recorded at full
    // length.
    if (recordCasts_) {
        const bool h = cb.any;
        const Vec3 p = all ? (all->empty() ? to : all->front().point) : (h ? cb.best.point : to);
        const Vec3 nn = all ? (all->empty() ? Vec3(0) : all->front().normal) : cb.best.normal;
        casts_.push_back({origin, h ? p : to, h, p, nn});
    }
    return cb.any;
}

// Lists the colliders touching the sphere, without duplicates and in no set order. A centre that
// is not finite, or a radius that is not positive and finite, gives an empty list.
std::vector<Collider*> BulletWorld::overlapSphere(Vec3 center, float radius, uint32_t mask, bool triggers) {
    std::vector<Collider*> out;
    if (!finite(center) || !(radius > 0) || !std::isfinite(radius)) return out;
    syncIfStructureChanged();
    btSphereShape sphere(radius);
    // The probe is not added to the world; it and its shape need to live just as long as the
    // contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));

    struct CB : btCollisionWorld::ContactResultCallback {
        BulletWorld* w;
        const btCollisionObject* probe;
        uint32_t mask;
        bool triggers;
        std::vector<Collider*>* out;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return shapeQueryMayTouch(proxy, mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports points that are near but still apart, with a positive distance.
            // Exact touching, at 0, counts as overlap.
            if (cp.getDistance() > 0) return 0;
            // Bullet may pass the two objects in either order, and the child index has to come
            // from the same side as the object.
            const bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObject* other =
                firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* c = w->colliderOf(other, firstIsProbe ? index1 : index0);
            // Checked again per collider, because a compound passes the broad phase when just one
            // of its solids is on the mask.
            if (!c || !layerOk(*c, mask) || (c->isTrigger && !triggers)) return 0;
            // Several contact points can belong to the same collider.
            if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.w = this;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.out = &out;
    world_->contactTest(&probe, cb);
    return out;
}

// Finds the first collider a moving sphere meets and fills `hit`, which stays as it was on a miss.
// The input checks match those of `raycast`, with the radius added.
bool BulletWorld::sphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, RaycastHit& hit,
                             uint32_t mask, bool triggers) {
    const float len = glm::length(dir);
    if (!finite(origin) || !std::isfinite(len) || len < 1e-12f || !(maxDistance > 0) || !(radius > 0) ||
        !std::isfinite(radius))
        return false;
    syncIfStructureChanged();
    dir /= len;
    maxDistance = std::min(maxDistance, Physics::kMaxCastDistance);
    // What the sphere already overlaps at its start is not hit, as with a ray starting inside.
    const std::vector<Collider*> startOverlap = overlapSphere(origin, radius, Physics::kAllLayers, true);
    btSphereShape sphere(radius);

    struct CB : btCollisionWorld::ConvexResultCallback {
        BulletWorld* w;
        uint32_t mask;
        bool triggers;
        // Gathered over every layer and with triggers; the extra entries change nothing, as mask
        // and trigger flag are checked separately.
        const std::vector<Collider*>* skip;
        Collider* best = nullptr;
        Vec3 point{0}, normal{0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!shapeQueryMayTouch(proxy, mask, triggers)) return false;
            // What the sphere starts in is no hit: Bullet is spared sweeping out of it (a
            // penetration solve each time the camera's sphere starts inside the player).
            const Collider* sole = soleColliderOf(proxy);
            // A compound of several solids is let through, since the sphere may start in one and
            // still hit another; `addSingleResult` skips the former.
            return !sole || std::find(skip->begin(), skip->end(), sole) == skip->end();
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = w->colliderOf(r.m_hitCollisionObject, child);
            if (!c || !layerOk(*c, mask) || (c->isTrigger && !triggers)) return m_closestHitFraction;
            // Rejected hits leave the fraction as it is, so they do not hide a valid hit farther
            // along.
            if (std::find(skip->begin(), skip->end(), c) != skip->end()) return m_closestHitFraction;
            // The fraction starts at 1, so without the test of `best` a first hit at the very end
            // of the sweep would be lost. On a tie the earlier hit stays.
            if (r.m_hitFraction >= m_closestHitFraction && best) return m_closestHitFraction;
            // Lowering the fraction tells Bullet to ignore anything farther away.
            m_closestHitFraction = r.m_hitFraction;
            best = c;
            // Despite its name the point is in world space for convex sweeps; the normal alone may
            // need turning out of the object's frame.
            point = toVec(r.m_hitPointLocal);
            normal = normalInWorldSpace
                         ? toVec(r.m_hitNormalLocal)
                         : toVec(r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
            return m_closestHitFraction;
        }
    } cb;
    cb.w = this;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.skip = &startOverlap;
    const btTransform from(btQuaternion::getIdentity(), toBt(origin));
    const btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * maxDistance));
    world_->convexSweepTest(&sphere, from, to, cb);
    const bool got = cb.best != nullptr;
    if (got) {
        Vec3 n = cb.normal;
        if (glm::dot(n, dir) > 0) n = -n;
        // The distance is how far the centre travels, not how far away the point is: a sphere of
        // radius 1 stopping at fraction 0.5 of 10 has distance 5, and a wall met head-on is 6
        // away.
        hit = makeHit(cb.best, cb.point, n, cb.m_closestHitFraction * maxDistance);
    }
    if (recordCasts_) {
        // The recorded line follows the sphere's centre and ends where it stops, while the contact
        // point is stored beside it.
        const Vec3 end = origin + dir * (got ? hit.distance : maxDistance);
        casts_.push_back({origin, end, got, got ? hit.point : end, got ? hit.normal : Vec3(0)});
    }
    return got;
}

}  // namespace mischief::detail
