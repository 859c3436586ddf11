// The Bullet dynamics world the physics service steps: stock btDiscreteDynamicsWorld, except that
// its per-step passes visit only what can move. Stock Bullet walks every collision object several
// times a step (bounding boxes, kinematic poses, island bookkeeping), so a level of thousands of
// static colliders costs time when nothing touches them. Here a static object's bounding box is
// brought up to date by whoever places it (updateSingleAabb), and islands are built from the
// dynamic and kinematic bodies alone; a static object keeps the island tag -1 it was made with.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace mischief::detail {

class MovingWorld : public btDiscreteDynamicsWorld {
  public:
    MovingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config);

    void updateAabbs() override;

  protected:
    void saveKinematicState(btScalar timeStep) override;
};

}  // namespace mischief::detail
