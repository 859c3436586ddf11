#include "platform/physics/bullet/CapsuleBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <new>

namespace mischief::detail {

namespace {

// How clearly the segment must leave its nearest end away from the box (the cosine between the
// segment and the contact normal). Below it the two ends are close to equally near, and where
// along the segment the contact lies is left to Bullet.
constexpr btScalar kClearlyAway = 0.05f;

}  // namespace

bool capsuleBoxContact(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                       const btTransform& tb, ClosestContact& out) {
    const bool capsuleIsA = a.getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    const auto& capsule = static_cast<const btCapsuleShape&>(capsuleIsA ? a : b);
    const auto& box = static_cast<const btBoxShape&>(capsuleIsA ? b : a);
    const btTransform& tc = capsuleIsA ? ta : tb;
    const btTransform& tx = capsuleIsA ? tb : ta;

    // Both shapes as Bullet's convex tests see them: a core (the segment, the box shrunk by its
    // margin) grown by a margin (the radius, the box's margin).
    const btVector3 core = box.getImplicitShapeDimensions();
    const btScalar boxMargin = box.getMargin();
    const btScalar radius = capsule.getRadius();
    const btVector3 axis = tc.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    const btVector3 ends[2] = {tx.invXform(tc.getOrigin() - axis), tx.invXform(tc.getOrigin() + axis)};
    btVector3 gap[2];
    for (int i = 0; i < 2; ++i) {
        btVector3 nearest = ends[i];
        nearest.setMax(-core);
        nearest.setMin(core);
        gap[i] = ends[i] - nearest;
    }
    const int nearEnd = gap[0].length2() <= gap[1].length2() ? 0 : 1;
    const btScalar coreDistance = gap[nearEnd].length();
    // The end in (or within a millimetre of) the core: Bullet solves that as a penetration.
    if (coreDistance < 1e-3f) return false;
    const btVector3 normal = gap[nearEnd] / coreDistance;  // box towards capsule, box frame
    const btVector3 along = ends[1 - nearEnd] - ends[nearEnd];
    const btScalar length = along.length();
    // The distance to a convex box grows along the segment from its nearest end (it is convex in
    // the position along it): the end is the one nearest point when it grows at once.
    if (length > 1e-6f && along.dot(normal) < kClearlyAway * length) return false;

    const btVector3 n = tx.getBasis() * normal;
    const btVector3 end = tx(ends[nearEnd]);
    out.distance = coreDistance - radius - boxMargin;
    if (capsuleIsA) {
        out.normalOnB = n;
        out.pointOnB = end - n * (coreDistance - boxMargin);
    } else {
        out.normalOnB = -n;
        out.pointOnB = end - n * radius;
    }
    return true;
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(btPersistentManifold* mf, const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1,
                                         btConvexPenetrationDepthSolver* pdSolver)
    // No perturbation, as Bullet's default convex algorithm.
    : btConvexConvexAlgorithm(mf, ci, body0, body1, pdSolver, 0, 3), ownManifold_(mf == nullptr) {}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    auto* manifold = const_cast<btPersistentManifold*>(getManifold());
    ClosestContact c;
    // The first call lets the base make the manifold it keeps.
    if (!manifold || !capsuleBoxContact(*body0->getCollisionShape(), body0->getWorldTransform(),
                                        *body1->getCollisionShape(), body1->getWorldTransform(), c)) {
        btConvexConvexAlgorithm::processCollision(body0, body1, dispatchInfo, resultOut);
        return;
    }
    resultOut->setPersistentManifold(manifold);
    // Reported up to the same distance as Bullet's convex test reports.
    const btScalar reach = body0->getCollisionShape()->getMargin() + body1->getCollisionShape()->getMargin() +
                           manifold->getContactBreakingThreshold() + resultOut->m_closestPointDistanceThreshold;
    if (c.distance < 0 || c.distance * c.distance < reach * reach)
        resultOut->addContactPoint(c.normalOnB, c.pointOnB, c.distance);
    if (ownManifold_) resultOut->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (mem) CapsuleBoxAlgorithm(ci.m_manifold, ci, body0, body1, pdSolver);
}

}  // namespace mischief::detail
