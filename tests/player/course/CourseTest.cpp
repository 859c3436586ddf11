// The checkpoint course on real triggers: one gate shown at a time, entered in order, the last one
// ending the course (and the arrow); a gate out of turn changes nothing; the damped arrow; the
// obstacle mover.
#include <gtest/gtest.h>

#include <cmath>

#include "player/PlayerFixture.h"
#include "player/course/Checkpoint.h"
#include "player/course/CheckpointController.h"
#include "player/course/ForceTest.h"
#include "player/course/LookAtTargetController.h"

namespace mischief::test {
namespace {

class CourseTest : public PlayerTest {
  protected:
    // Three gates 10 apart along x, a controller and an arrow; a small body to move through them.
    void build(int gates = 3) {
        SceneObject& arrowObject = make("Arrow");
        arrow = arrowObject.addComponent<LookAtTargetController>();
        SceneObject& c = make("Course");
        c.setActive(false);
        controller = c.addComponent<CheckpointController>();
        for (int i = 0; i < gates; ++i) {
            SceneObject& g = make("Gate" + std::to_string(i));
            g.transform().setPosition({10.f * (i + 1), 0, 0});
            auto* box = g.addComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = {2, 2, 2};
            gate.push_back(g.addComponent<Checkpoint>());
            controller->CheckpointsList.push_back(gate.back());
        }
        controller->Arrow = arrow;
        c.setActive(true);
        SceneObject& r = make("Runner");
        r.transform().setPosition({0, 50, 0});
        runner = r.addComponent<Rigidbody>();
        runner->isKinematic = true;
        r.addComponent<SphereCollider>()->radius = 0.3f;
        step();
    }
    // Puts the runner into a gate's volume for a few frames, then away again.
    void enter(int i) {
        runner->transform().setPosition({10.f * (i + 1), 0, 0});
        step(4);
        runner->transform().setPosition({0, 50, 0});
        step(4);
    }
    std::vector<bool> shown() const {
        std::vector<bool> s;
        for (Checkpoint* g : gate) s.push_back(g->object().activeSelf());
        return s;
    }

    CheckpointController* controller = nullptr;
    LookAtTargetController* arrow = nullptr;
    std::vector<Checkpoint*> gate;
    Rigidbody* runner = nullptr;
};

TEST_F(CourseTest, GatesAreTakenInOrderAndTheLastEndsTheCourse) {
    build();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(controller->CheckpointId, 0);
    EXPECT_EQ(arrow->Target.get(), &gate[0]->object());
    EXPECT_EQ(gate[0]->CheckpointActivated.entries().size(), 1u);

    enter(1);  // out of turn: hidden, holds no callback
    EXPECT_EQ(controller->CheckpointId, 0);

    enter(0);
    EXPECT_EQ(countLog("Activate"), 1);
    EXPECT_EQ(controller->CheckpointId, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(gate[0]->CheckpointActivated.empty());
    EXPECT_EQ(arrow->Target.get(), &gate[1]->object());

    enter(1);
    enter(2);
    EXPECT_EQ(controller->CheckpointId, 3);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(gate[2]->CheckpointActivated.empty());
    EXPECT_FALSE(arrow->object().activeSelf());
    EXPECT_TRUE(controller->done());

    enter(2);  // hidden now: nothing happens
    EXPECT_EQ(controller->CheckpointId, 3);
    EXPECT_EQ(countLog("Activate"), 3);
}

TEST_F(CourseTest, AnEmptyListDoesNothingAndSceneCallbacksStayOnTheGate) {
    build(0);
    EXPECT_FALSE(controller->CurrentCheckpoint);
    EXPECT_TRUE(arrow->object().activeSelf());

    // A gate's own scene callback survives the controller moving on.
    CheckpointController* second = make("Other").addComponent<CheckpointController>();
    SceneObject& g = make("Solo");
    Checkpoint* solo = g.addComponent<Checkpoint>();
    SceneObject& flag = make("Flag");
    solo->CheckpointActivated.add({&flag, "SceneObject", "SetActive", false});
    second->CheckpointsList.push_back(solo);
    step();
    solo->onTriggerEnter(*runner->object().getComponent<Collider>());
    EXPECT_TRUE(second->done());
    EXPECT_FALSE(flag.activeSelf());
    ASSERT_EQ(solo->CheckpointActivated.entries().size(), 1u);
    EXPECT_EQ(solo->CheckpointActivated.entries()[0].method, "SetActive");
}

TEST_F(CourseTest, TheSmoothArrowCoversAboutATenthOfTheTurnPerFrame) {
    SceneObject& target = make("Target");
    target.transform().setPosition({10, 0, 0});  // a quarter turn to the right of +z
    arrow = make("Arrow").addComponent<LookAtTargetController>();
    arrow->Target = &target;
    const Quat goal = lookRotation({1, 0, 0});
    float remaining = angleBetween(arrow->transform().rotation(), goal);
    for (int i = 0; i < 5; ++i) {
        step();
        const float now = angleBetween(arrow->transform().rotation(), goal);
        EXPECT_NEAR(now / remaining, 0.9f, 0.005f);
        remaining = now;
    }
    arrow->smooth = false;
    step();
    EXPECT_NEAR(angleBetween(arrow->transform().rotation(), goal), 0, 0.01f);
}

TEST_F(CourseTest, ForceTestPushesAlongRightSpinsAndSchedulesItsNoOp) {
    SceneObject& o = make("Crate");
    o.transform().setPosition({0, 20, 0});
    Rigidbody* rb = o.addComponent<Rigidbody>();
    rb->useGravity = false;
    o.addComponent<BoxCollider>();
    ForceTest* mover = o.addComponent<ForceTest>();
    mover->RotateValue = 90;
    step();
    EXPECT_EQ(mover->rb.get(), rb);
    EXPECT_TRUE(mover->isInvoking("ChangeRotation"));
    runFor(1);
    EXPECT_NEAR(o.transform().eulerAngles().y, 90, 3);
    EXPECT_GT(glm::length(rb->velocity()), 10);
    runFor(10);
    EXPECT_TRUE(mover->isInvoking("ChangeRotation"));  // repeats
}

}  // namespace
}  // namespace mischief::test
