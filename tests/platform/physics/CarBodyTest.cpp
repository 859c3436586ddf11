// The raycast-vehicle car: throttle and steering from named inputs, brake, wheels on the ground.
#include <cmath>

#include "PhysicsFixture.h"
#include "core/SceneObject.h"
#include "platform/physics/CarBody.h"

namespace mischief::test {

// car() builds a fresh car and ground and points carBody at the new component, so carBody is valid
// only until that car is destroyed.
class Cars : public PhysicsTest {
  protected:
    SceneObject& car() {
        ground(400);
        SceneObject& o = object("Car", {0, 1, 0});
        o.setTag("Player");
        auto* shell = o.addComponent<BoxCollider>();
        shell->size = {1.8f, 0.6f, 4};
        // The box spans 0.3 to 0.9 above the car's origin, leaving room for the wheels below it.
        shell->center = {0, 0.6f, 0};
        body(o, 1000);
        carBody = o.addComponent<CarBody>();
        return o;
    }
    // Heading about the vertical: 0 along +z, 90 along +x, so a right turn is positive.
    float yawDegrees(const SceneObject& o) const {
        const Vec3 f = o.transform().forward();
        return std::atan2(f.x, f.z) * kRadToDeg;
    }
    CarBody* carBody = nullptr;
};

TEST_F(Cars, AcceleratesForwardOnThrottleAndStopsOnBrake) {
    SceneObject& o = car();
    step(100);  // settle on the suspension
    ASSERT_EQ(carBody->wheelCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(carBody->isWheelGrounded(i)) << "wheel " << i;
    EXPECT_LT(std::abs(o.transform().position().z), 0.05f) << "no creep at rest";
    engine.input().overrideAxis("Vertical", 1.0f);
    step(150);
    EXPECT_GT(carBody->forwardSpeed(), 5) << "3 s of full throttle";
    EXPECT_GT(o.transform().position().z, 5);
    EXPECT_LT(std::abs(o.transform().position().x), 0.3f) << "straight ahead";
    EXPECT_LT(std::abs(yawDegrees(o)), 2.0f);
    // Lifts the throttle override before braking, so the two do not work against each other.
    engine.input().overrideAxis("Vertical", std::nullopt);
    engine.input().setVirtualButton("Brake", true);
    step(200);
    EXPECT_LT(std::abs(carBody->forwardSpeed()), 0.2f);
}

TEST_F(Cars, SteeringTurnsTheWayTheInputPoints) {
    struct Case {
        float steer;
        float sign;  // of the yaw change: positive is to the right
    } cases[] = {{1, 1}, {-1, -1}, {0, 0}};
    for (const Case& c : cases) {
        SceneObject& o = car();
        // Turns off the named inputs, so the values given to setInput are the ones that drive the
        // car.
        carBody->useInput = false;
        step(50);
        carBody->setInput(1, c.steer, 0);
        step(150);
        const float yaw = yawDegrees(o);
        // Zero needs its own check, since yaw times 0 could never exceed 15.
        if (c.sign == 0)
            EXPECT_LT(std::abs(yaw), 2) << "steer " << c.steer;
        else
            EXPECT_GT(yaw * c.sign, 15) << "steer " << c.steer;
        EXPECT_NEAR(carBody->steeringAngle(), c.steer * carBody->maxSteerAngle, 1e-3f);
        if (c.sign != 0) {
            EXPECT_GT(o.transform().position().x * c.sign, 1) << "the path bends that way";
        }
        // The ground goes too, because car() makes another for the next case.
        engine.destroy(o);
        engine.destroy(*engine.find("Ground"));
        step();
    }
}

}  // namespace mischief::test
