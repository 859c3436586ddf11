// The Bullet dynamics world the physics service steps: stock btDiscreteDynamicsWorld, except that
// its per-step passes visit only what can move on its own. Stock Bullet walks every collision
// object several times a step (bounding boxes, kinematic poses, island bookkeeping), so a level of
// thousands of static colliders or kinematic characters costs time when nothing moves them. Here:
// - a static or kinematic object's bounding box is brought up to date by whoever places it
//   (updateSingleAabb);
// - kinematic objects stay out of the list of bodies Bullet integrates; one that is swept
//   towards a target this step is named to sweepKinematic(), which derives its velocity for the
//   solver from its previous and new pose, and the owner sets a still one's velocity to rest;
// - islands are built from the dynamic bodies alone; a static or kinematic object keeps the
//   island tag -1 it was made with.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace mischief::detail {

class MovingWorld : public btDiscreteDynamicsWorld {
  public:
    MovingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config);

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

    // `body` (kinematic, in the world) moves from its interpolation pose to its world pose during
    // the coming step.
    void sweepKinematic(btRigidBody* body) { swept_.push_back(body); }

    void updateAabbs() override;

  protected:
    void saveKinematicState(btScalar timeStep) override;
    // No body asks for continuous collision, so there are no predictive contacts to make; stock
    // Bullet would still integrate every body once more to find that out.
    void createPredictiveContacts(btScalar timeStep) override;
    // Stock, minus the damping Bullet would apply: bodies are made without it (drag is the
    // physics service's own), and scaling by pow(1, dt) is two calls of powf per body for nothing.
    void predictUnconstraintMotion(btScalar timeStep) override;

  private:
    // Kinematic bodies leave Bullet's list of non-static bodies as they join.
    void keepKinematicOut(btRigidBody* body);

    std::vector<btRigidBody*> swept_;
};

}  // namespace mischief::detail
