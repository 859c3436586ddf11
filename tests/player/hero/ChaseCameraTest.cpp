// The hero's camera: settles behind and above the target looking at it, follows its heading round,
// and pulls in in front of a wall that would hide it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "player/PlayerFixture.h"
#include "player/hero/ChaseCamera.h"

namespace mischief::test {
namespace {

class ChaseCameraTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        target = &make("Target");
        SceneObject& c = make("Cam");
        chase = c.addComponent<ChaseCamera>();
        chase->target = target;
        cam = &c;
    }
    Vec3 camPos() const { return cam->transform().position(); }
    SceneObject* target = nullptr;
    SceneObject* cam = nullptr;
    ChaseCamera* chase = nullptr;
};

TEST_F(ChaseCameraTest, SettlesBehindAndAboveLookingAtTheTarget) {
    step();
    EXPECT_NEAR(camPos().z, -6, 1e-3f);
    EXPECT_NEAR(camPos().y, 2.2f, 1e-3f);
    const Vec3 toFocus = glm::normalize(Vec3{0, 1.5f, 0} - camPos());
    EXPECT_GT(glm::dot(cam->transform().forward(), toFocus), 0.999f);
}

TEST_F(ChaseCameraTest, SwingsRoundToTheTargetsHeading) {
    step();
    target->transform().setRotation(eulerToQuat({0, 90, 0}));  // now facing +x
    runFor(3);
    EXPECT_NEAR(camPos().x, -6, 0.1f);  // behind it again
    EXPECT_NEAR(camPos().z, 0, 0.1f);
    // And it follows a climb.
    target->transform().setPosition({0, 20, 0});
    runFor(3);
    EXPECT_NEAR(camPos().y, 22.2f, 0.1f);
}

TEST_F(ChaseCameraTest, PullsInFrontOfAWallBehindTheTarget) {
    SceneObject& wall = make("Wall");
    wall.transform().setPosition({0, 2, -3});
    wall.addComponent<BoxCollider>()->size = {10, 6, 0.5f};
    runFor(1);
    EXPECT_GT(camPos().z, -2.75f);  // on the target's side of the wall
    EXPECT_LT(camPos().z, -1);
}

}  // namespace
}  // namespace mischief::test
