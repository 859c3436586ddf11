// Bullet's per-step passes over the collision objects, narrowed to the bodies that can move.
#include "platform/physics/bullet/MovingWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <new>

namespace mischief::detail {

namespace {

// Islands over the dynamic bodies only, in the order of the world's list of them. Bullet's own
// manager numbers every collision object; the union-find it builds is the same, minus the
// statics and kinematics, which never join an island.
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

void MovingWorld::keepKinematicOut(btRigidBody* body) {
    // Bodies change kind only by leaving and rejoining the world, so the kind they join with holds.
    const int last = m_nonStaticRigidBodies.size() - 1;
    if (body->isKinematicObject() && last >= 0 && m_nonStaticRigidBodies[last] == body)
        m_nonStaticRigidBodies.pop_back();
}

void MovingWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    keepKinematicOut(body);
}

void MovingWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    keepKinematicOut(body);
}

void MovingWorld::removeRigidBody(btRigidBody* body) {
    std::erase(swept_, body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void MovingWorld::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        if (b->isActive()) updateSingleAabb(b);
    }
}

void MovingWorld::saveKinematicState(btScalar timeStep) {
    for (btRigidBody* b : swept_) b->saveKinematicState(timeStep);
    swept_.clear();
}

void MovingWorld::createPredictiveContacts(btScalar) {
    releasePredictiveContacts();
}

void MovingWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* b = m_nonStaticRigidBodies[i];
        if (!b->isStaticOrKinematicObject()) b->predictIntegratedTransform(timeStep, b->getInterpolationWorldTransform());
    }
}

}  // namespace mischief::detail
