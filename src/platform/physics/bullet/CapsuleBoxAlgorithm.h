// Contacts of a capsule with a box in closed form, for the common case: the capsule's segment is
// nearest the box at one of its ends and leaves it clearly away from the box (a character
// standing on a floor or a slab, a capsule tipped against an edge). That is a ball against a box:
// the nearest point of the box's core is a clamp, where Bullet's general convex test (GJK, with an
// intersection pre-pass) iterates towards the same point for a microsecond per pair and step.
// Everything else (the segment about parallel to a face, or its end inside the box's core) goes
// to Bullet's general algorithm as before, so contacts there are Bullet's as ever.
#pragma once

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <btBulletCollisionCommon.h>

namespace mischief::detail {

// The contact GJK would report between the shapes of `a` and `b` (one a capsule, the other a box),
// in its terms: the normal from b towards a, the point on b's surface and the distance (negative
// when they overlap). False when the closed form does not settle it.
struct ClosestContact {
    btVector3 normalOnB;
    btVector3 pointOnB;
    btScalar distance;
};
bool capsuleBoxContact(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                       const btTransform& tb, ClosestContact& out);

class CapsuleBoxAlgorithm : public btConvexConvexAlgorithm {
  public:
    CapsuleBoxAlgorithm(btPersistentManifold* mf, const btCollisionAlgorithmConstructionInfo& ci,
                        const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        btConvexPenetrationDepthSolver* pdSolver);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btConvexPenetrationDepthSolver* pdSolver;
        explicit CreateFunc(btConvexPenetrationDepthSolver* pd) : pdSolver(pd) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

  private:
    bool ownManifold_;  // not shared with a compound's other children
};

}  // namespace mischief::detail
