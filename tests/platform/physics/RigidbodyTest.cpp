// Rigid body semantics in a real world stepped at the fixed step: drag, force modes, ground
// contact, teleports, locks, sleeping and kinematic moves.
#include <cmath>

#include "PhysicsFixture.h"

namespace mischief::test {

using RigidbodyMotion = PhysicsTest;

// Twenty steps of a free body are compared with a hand-kept model in which one step multiplies
// each velocity by max(0, 1 - drag * kStep). With gravity off and nothing to touch, drag is the
// only thing left to change the velocities.
TEST_F(RigidbodyMotion, DragScalesVelocityEachStepExactly) {
    struct Case {
        float drag;
        float angularDrag;
    } cases[] = {{0, 0}, {0.5f, 0.05f}, {5, 2}, {60, 80}};  // the last two clamp to a stop
    for (const Case& c : cases) {
        SceneObject& o = object("Free" + std::to_string(c.drag));
        o.addComponent<SphereCollider>();
        // The last argument leaves gravity off; with it on, the y velocity would leave the model
        // after the first step.
        Rigidbody& rb = body(o, 2, false);
        rb.drag = c.drag;
        rb.angularDrag = c.angularDrag;
        rb.setVelocity({3, -1, 2});
        rb.setAngularVelocity({0, 1.5f, 0});
        Vec3 v = rb.velocity(), w = rb.angularVelocity();
        for (int i = 0; i < 20; ++i) {
            step();
            // The model repeats the multiplication once per step instead of raising the factor to
            // a power, so it gathers the same rounding and the linear velocity can be compared
            // with ASSERT_EQ. Once drag * kStep reaches 1 the factor is 0; without the max it
            // would turn negative and reverse the motion.
            v *= std::max(0.0f, 1.0f - c.drag * kStep);
            w *= std::max(0.0f, 1.0f - c.angularDrag * kStep);
            ASSERT_EQ(rb.velocity(), v) << "drag " << c.drag << " step " << i;
            ASSERT_NEAR(rb.angularVelocity().y, w.y, 1e-6f) << "angular drag " << c.angularDrag;
        }
        engine.destroy(o);
        step();
    }
}

TEST_F(RigidbodyMotion, ForceModesScaleByMassAndStepAsDocumented) {
    struct Case {
        ForceMode mode;
        bool byMass;
        bool byStep;
    } modes[] = {{ForceMode::Force, true, true},
                 {ForceMode::Acceleration, false, true},
                 {ForceMode::Impulse, true, false},
                 {ForceMode::VelocityChange, false, false}};
    const Vec3 push{0, 0, 3};
    for (float mass : {0.1f, 1.0f, 70.0f, 1000.0f}) {
        for (const Case& c : modes) {
            SceneObject& o = object("Body");
            o.addComponent<BoxCollider>();
            Rigidbody& rb = body(o, mass, false);
            rb.addForce(push, c.mode);
            step();
            Vec3 expected = push;
            // The two flags build the expected speed. For mass 70 and a push of 3, Force gives 3 /
            // 70 * kStep, Acceleration 3 * kStep, Impulse 3 / 70 or about 0.043, and
            // VelocityChange the full 3.
            if (c.byMass) expected /= mass;
            if (c.byStep) expected *= kStep;
            // The tolerance is absolute up to 1 and relative above it: an Impulse on the 0.1 mass
            // expects 30 and may be off by 3e-4.
            EXPECT_NEAR(rb.velocity().z, expected.z, 1e-5f * std::max(1.0f, expected.z))
                << "mass " << mass << " mode " << static_cast<int>(c.mode);
            EXPECT_EQ(rb.velocity().x, 0);
            engine.destroy(o);
            step();
        }
    }
}

TEST_F(RigidbodyMotion, VelocityChangeIsExactAndImmediateWhateverTheMass) {
    for (float mass : {0.01f, 3.0f, 5000.0f}) {
        SceneObject& o = object("Pushed");
        o.addComponent<SphereCollider>();
        Rigidbody& rb = body(o, mass, false);
        rb.setVelocity({1, 0, 0});
        rb.addForce({0.25f, 0, -2}, ForceMode::VelocityChange);
        // The change can be read straight after addForce. 1 + 0.25 has an exact float value and
        // mass does not enter the sum, so equality can be demanded.
        EXPECT_EQ(rb.velocity(), Vec3(1.25f, 0, -2)) << "visible before the step";
        step();
        EXPECT_EQ(rb.velocity(), Vec3(1.25f, 0, -2)) << "mass " << mass;
        engine.destroy(o);
        step();
    }
}

TEST_F(RigidbodyMotion, GroundedCapsuleStoppedHorizontallyHasExactlyZeroHorizontalVelocity) {
    for (bool planeGround : {false, true}) {
        SceneObject& g = object("Ground");
        if (planeGround)
            g.addComponent<PlaneCollider>()->size = {40, 40};
        else {
            // Lowering the 1-high box by half its height puts its top at y = 0, level with the
            // plane, so both grounds share the expected rest height of 1.
            g.transform().setPosition({0, -0.5f, 0});
            g.addComponent<BoxCollider>()->size = {40, 1, 40};
        }
        SceneObject& hero = object("Hero", {0, 1.2f, 0});
        auto* cap = hero.addComponent<CapsuleCollider>();
        cap->center = {0, 0, 0};
        Rigidbody& rb = body(hero, 70);
        // Without the lock the upright capsule could tip over while it is pushed, and its centre
        // would no longer rest at 1.
        rb.setFreezeRotation(true);
        rb.drag = 5;
        step(50);                       // settle on the ground
        for (int i = 0; i < 10; ++i) {  // walk: a velocity change each step, as a controller does
            rb.addForce({0.8f, 0, 0.6f}, ForceMode::VelocityChange);
            step();
        }
        // Guards the zero checks below: had the pushes not moved the hero, they would pass without
        // proving anything.
        ASSERT_GT(std::abs(rb.velocity().x), 0.1f);
        const Vec3 v = rb.velocity();
        // Clears x and z but hands the vertical part back as it was, so the ground contact carries
        // on undisturbed.
        rb.setVelocity({0, v.y, 0});
        step();
        EXPECT_EQ(rb.velocity().x, 0) << (planeGround ? "plane" : "box") << " ground";
        EXPECT_EQ(rb.velocity().z, 0) << (planeGround ? "plane" : "box") << " ground";
        EXPECT_NEAR(hero.transform().position().y, 1.0f, 0.05f) << "rests on the ground";
        engine.destroy(hero);
        engine.destroy(g);
        step();
    }
}

TEST_F(RigidbodyMotion, MovingTheTransformTeleportsAndKeepsVelocity) {
    SceneObject& o = object("Ball");
    o.addComponent<SphereCollider>();
    Rigidbody& rb = body(o, 1, false);
    rb.setVelocity({1, 0, 0});
    step(5);
    // The position is written to the transform, not to the body, and the next step has to start
    // from it. From x = 10 at speed 1 the ball ends at 10 + kStep; a velocity derived from the
    // jump would carry it far beyond.
    o.transform().setPosition({10, 5, 0});
    step();
    EXPECT_NEAR(o.transform().position().x, 10 + kStep, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 5, 1e-5f);
    EXPECT_EQ(rb.velocity(), Vec3(1, 0, 0));
}

TEST_F(RigidbodyMotion, RotationLocksHoldPerAxisAndAll) {
    struct Case {
        RigidbodyConstraints locks;
        Vec3 spinAllowed;  // 1 where the axis may turn
    } cases[] = {{RigidbodyConstraints::None, {1, 1, 1}},
                 {RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ, {0, 1, 0}},
                 {RigidbodyConstraints::FreezeRotation, {0, 0, 0}}};
    for (const Case& c : cases) {
        SceneObject& o = object("Spinner");
        o.addComponent<BoxCollider>();
        Rigidbody& rb = body(o, 1, false);
        // Angular drag is cleared so that a free axis has not slowed down by the time it is read
        // ten steps later.
        rb.angularDrag = 0;
        rb.constraints = c.locks;
        rb.addTorque({1, 1, 1}, ForceMode::VelocityChange);
        step(10);
        const Vec3 w = rb.angularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            if (c.spinAllowed[axis] == 0)
                EXPECT_EQ(w[axis], 0) << "axis " << axis;
            else
                EXPECT_GT(std::abs(w[axis]), 0.1f) << "axis " << axis;
        }
        // With every axis locked the orientation itself must still be the identity, which is
        // written here with w first.
        if (c.spinAllowed == Vec3(0)) {
            EXPECT_EQ(o.transform().rotation(), Quat(1, 0, 0, 0));
        }
        engine.destroy(o);
        step();
    }
}

TEST_F(RigidbodyMotion, AGivenInertiaTensorReplacesTheCollidersOwn) {
    // The same torque on the same unit box: from its shape (1/6 kg m^2 about each axis), then with
    // moments set by hand, which also survive a change of mass.
    struct Case {
        Vec3 inertia;
        float mass;
        float expectedYawRate;  // rad/s after one step of 6 N m
    };
    // An all-zero tensor leaves the shape's own 1/6 in force, so a torque of 6 gives 36 * kStep.
    // With a y moment of 3 it gives 2 * kStep, for mass 1 and mass 50 alike.
    const Case cases[] = {{{0, 0, 0}, 1, 6 * 6 * kStep}, {{2, 3, 4}, 1, 6 / 3.f * kStep}, {{2, 3, 4}, 50, 6 / 3.f * kStep}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inertia.y);
        SceneObject& o = object("Spinner");
        o.addComponent<BoxCollider>();
        Rigidbody& rb = body(o, c.mass, false);
        rb.angularDrag = 0;
        rb.inertiaTensor = c.inertia;
        // A step passes before the torque is applied, so the spin measured below comes from one
        // step of torque on a body that already has its tensor.
        step();
        rb.addTorque({0, 6, 0});
        step();
        EXPECT_NEAR(rb.angularVelocity().y, c.expectedYawRate, 1e-3f);
        engine.destroy(o);
        step();
    }
}

TEST_F(RigidbodyMotion, RestingBodySleepsAndAScriptedForceWakesIt) {
    ground();
    SceneObject& o = object("Crate", {0, 0.5f, 0});
    o.addComponent<BoxCollider>();
    Rigidbody& rb = body(o, 10);
    step(200);
    ASSERT_TRUE(rb.isSleeping());
    rb.addForce({0, 0, 5}, ForceMode::VelocityChange);
    // Before the step either waking up or showing the new speed is enough, so this fails only for
    // a body that does neither. After the step it must be awake.
    EXPECT_FALSE(rb.isSleeping() && rb.velocity().z == 0);
    step();
    EXPECT_FALSE(rb.isSleeping());
    EXPECT_GT(o.transform().position().z, 0.05f);
}

TEST_F(RigidbodyMotion, GravitySwitchAndRuntimeMassChangeTakeEffect) {
    SceneObject& o = object("Fish", {0, 10, 0});
    o.addComponent<SphereCollider>();
    Rigidbody& rb = body(o, 1, false);
    step(10);
    EXPECT_EQ(o.transform().position().y, 10) << "no gravity, no fall";
    // The body has hung still for ten steps, so this also checks that gravity gets a motionless
    // body moving.
    rb.useGravity = true;
    step(10);
    EXPECT_LT(rb.velocity().y, -1.5f);
    rb.useGravity = false;
    rb.setVelocity({0, 0, 0});
    // The next step has to use the new mass: 8 / 4 * kStep, where the old mass of 1 would give
    // four times as much.
    rb.mass = 4;
    rb.addForce({8, 0, 0});
    step();
    EXPECT_NEAR(rb.velocity().x, 8.0f / 4 * kStep, 1e-6f);
}

TEST_F(RigidbodyMotion, KinematicBodyIgnoresGravityAndSweepsToItsTarget) {
    ground();
    SceneObject& pusher = object("Pusher", {-2, 0.5f, 0});
    pusher.addComponent<BoxCollider>();
    Rigidbody& k = body(pusher, 1);
    k.isKinematic = true;
    SceneObject& crate = object("Crate", {0, 0.5f, 0});
    crate.addComponent<BoxCollider>();
    body(crate, 1);
    step(5);
    EXPECT_EQ(pusher.transform().position(), Vec3(-2, 0.5f, 0));
    for (int i = 0; i < 50; ++i) {
        // The target is taken from where the last step left the pusher, so 50 moves of 0.05 add up
        // to 2.5 and carry it from -2 to 0.5.
        k.movePosition(pusher.transform().position() + Vec3(0.05f, 0, 0));
        step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-6f);
    // Two boxes 1 wide have centres at least 1 apart when they do not overlap, which puts the
    // crate at about 1.5 or beyond; 1.3 leaves some slack.
    EXPECT_GT(crate.transform().position().x, 1.3f) << "the crate was pushed ahead";
}

TEST_F(RigidbodyMotion, SwitchingABodyOffOrKinematicAndBackResumesSimulation) {
    SceneObject& o = object("Crate", {0, 10, 0});
    o.addComponent<BoxCollider>();
    Rigidbody& rb = body(o, 1);
    step(10);
    const float y1 = o.transform().position().y;
    ASSERT_LT(y1, 10);
    rb.setEnabled(false);  // the collider stays as static geometry
    step(10);
    EXPECT_EQ(o.transform().position().y, y1);
    RaycastHit hit;
    // The test places nothing else in the scene, so a hit on the ray from y = 20 down to -10 shows
    // that the crate's collider is still there.
    EXPECT_TRUE(physics->raycast({0, 20, 0}, {0, -1, 0}, 30, hit));
    rb.setEnabled(true);
    // Set before the next step, so the body gets no dynamic step after being enabled again and y1
    // still holds.
    rb.isKinematic = true;
    step(10);
    EXPECT_EQ(o.transform().position().y, y1);
    rb.isKinematic = false;
    step(10);
    EXPECT_LT(o.transform().position().y, y1 - 0.1f);
}

}  // namespace mischief::test
