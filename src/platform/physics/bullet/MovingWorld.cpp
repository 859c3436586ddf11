// Bullet's per-step passes over the collision objects, narrowed to the bodies that can move.
#include "platform/physics/bullet/MovingWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <new>

namespace mischief::detail {

namespace {

// Islands over the non-static bodies only, in the order of the world's list of them. Bullet's own
// manager numbers every collision object; the union-find it builds is the same, minus the
// statics, which never join an island.
class MovingIslands : public btSimulationIslandManager {
  public:
    explicit MovingIslands(const btAlignedObjectArray<btRigidBody*>& bodies) : bodies_(bodies) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        int index = 0;
        for (int i = 0; i < bodies_.size(); ++i) {
            btRigidBody* b = bodies_[i];
            if (!b->isStaticOrKinematicObject()) b->setIslandTag(index++);
            b->setCompanionId(-1);
            b->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (int i = 0; i < bodies_.size(); ++i) {
            btRigidBody* b = bodies_[i];
            if (!b->isStaticOrKinematicObject()) {
                b->setIslandTag(getUnionFind().find(index));
                // Where the island builder finds the body in the world's object array.
                getUnionFind().getElement(index).m_sz = b->getWorldArrayIndex();
                b->setCompanionId(-1);
                ++index;
            } else {
                b->setIslandTag(-1);
                b->setCompanionId(-2);
            }
        }
    }

  private:
    const btAlignedObjectArray<btRigidBody*>& bodies_;
};

}  // namespace

MovingWorld::MovingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // The base made its own manager and frees whichever one it holds (through the virtual
    // destructor) the same way.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    void* mem = btAlignedAlloc(sizeof(MovingIslands), 16);
    m_islandManager = new (mem) MovingIslands(m_nonStaticRigidBodies);
}

void MovingWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        if (b->isActive()) updateSingleAabb(b);
    }
}

void MovingWorld::saveKinematicState(btScalar timeStep) {
    // Bodies change kind only by leaving and rejoining the world, so the list of non-static
    // bodies holds every kinematic one.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING)
            b->saveKinematicState(timeStep);
    }
}

}  // namespace mischief::detail
