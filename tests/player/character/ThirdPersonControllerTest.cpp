// The tank-style controller on a real capsule over real ground: walking push, input threshold,
// backward and walk-mode speeds, the dead stop, jumps (also requested in mid-air), drag, footsteps,
// the attack message and the walk-delay sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "player/PlayerFixture.h"
#include "core/Input.h"
#include "prank/GameController.h"
#include "prank/SoundManager.h"

namespace mischief::test {
namespace {

// Puts a character on real ground with gravity. SetUp does not call wake(), so each test can
// change fields or the position before the controller starts.
class ControllerTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ground();
        character();
        body->useGravity = true;
    }
    // The velocity change of one physics step of the controller alone.
    Vec3 push() {
        // Running fixedUpdate by hand leaves out the solver, so gravity, drag and contacts add
        // nothing to the difference. The call still refreshes the ground probe, the drag and the
        // jump request, which several tests read afterwards.
        const Vec3 before = body->velocity();
        controller->fixedUpdate();
        return body->velocity() - before;
    }
    static void expectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
    LogCapture log;
};

TEST_F(ControllerTest, WithoutABodyLogsAndDisablesItself) {
    SceneObject& o = make("Loose");
    // The object is activated only once the component is on it, and it has no Rigidbody, so the
    // controller's start finds nothing to use as its target.
    o.setActive(false);
    auto* c = o.addComponent<ThirdPersonController>();
    o.setActive(true);
    step();
    EXPECT_TRUE(log.contains("No target assigned. Please correct and restart."));
    EXPECT_GT(log.count(LogLevel::Error), 0);
    EXPECT_FALSE(c->enabled());
}

TEST_F(ControllerTest, StartTakesTheBodyFreezesItsRotationAndLeavesWalkMode) {
    // Set before wake() so that the check below can tell a reset by start from a value that was
    // false all along.
    controller->walking = true;
    wake();
    EXPECT_EQ(controller->target.get(), body);
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_FALSE(controller->walking);
}

TEST_F(ControllerTest, WalkingPushFollowsTheBodyAxesNotTheDeflection) {
    wake();
    // The quarter turn separates the body's axes from the world's; without it a push along fixed
    // world axes would pass as well.
    body->transform().setRotation(eulerToQuat({0, 90, 0}));  // forward is +x, right is -z
    // The short run lets the capsule settle, as the cases below need the probe to report ground.
    runFor(0.3f);
    ASSERT_TRUE(controller->Grounded());
    const Vec3 fwd = body->transform().forward();
    const Vec3 right = body->transform().right();
    struct Case {
        const char* label;
        float vertical, sidestep;
        bool walking;
        Vec3 expected;  // in (forward, right) body terms below
        bool moves;
    };
    const float s = controller->speed;
    // Deflection picks only the direction: 0.02 pushes with the full speed, just as 1 does. Going
    // backward halves it and walk mode halves it again, so both together give a quarter. The input
    // threshold lies between 0.005, which does nothing, and 0.02.
    const Case cases[] = {
        {"full forward", 1, 0, false, fwd * s, true},
        {"barely forward", 0.02f, 0, false, fwd * s, true},
        {"backward", -1, 0, false, -fwd * (s / 2), true},
        {"walk mode", 1, 0, true, fwd * (s / 2), true},
        {"walk mode backward", -1, 0, true, -fwd * (s / 4), true},
        {"sidestep", 0, 1, false, right * s, true},
        {"below the threshold", 0.005f, 0.005f, false, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starting from rest makes the velocity change equal to the push alone, with nothing left
        // over from the case before.
        body->setVelocity({0, 0, 0});
        controller->VerticalMovement = c.vertical;
        controller->walking = c.walking;
        engine.input().overrideAxis("Sidestep", c.sidestep);
        // Set to the opposite of what is expected, so the check passes only if the controller
        // really switches the footsteps.
        footsteps->setEnabled(!c.moves);
        const Vec3 change = push();
        expectNear(change, c.expected);
        EXPECT_EQ(footsteps->enabled(), c.moves);
    }
    // The override stays in force until it is cleared, so without this line the last case's value
    // would remain on the axis.
    engine.input().overrideAxis("Sidestep", std::nullopt);
}

TEST_F(ControllerTest, NoInputStopsHorizontallyAtOnceAndKeepsVerticalVelocity) {
    wake();
    runFor(0.3f);
    ASSERT_TRUE(controller->Grounded());
    controller->VerticalMovement = 0;
    body->setVelocity({3, 0.8f, -2});
    push();
    // Compared exactly, because the horizontal part is set to zero in one step and not damped
    // toward it, while the 0.8 upward passes through untouched.
    EXPECT_EQ(body->velocity(), Vec3(0, 0.8f, 0));
    EXPECT_FALSE(footsteps->enabled());

    body->setVelocity({2.5f, 0, 1.5f});
    // The push above ran outside the engine; here the solver takes part too, and ground contact
    // must not bring sideways motion back.
    step(2);  // through the real step: nothing pushes it sideways again
    EXPECT_EQ(body->velocity().x, 0);
    EXPECT_EQ(body->velocity().z, 0);
}

TEST_F(ControllerTest, DragIsGroundDragOnlyWhileGrounded) {
    wake();
    runFor(0.3f);
    EXPECT_TRUE(controller->grounded);
    EXPECT_FLOAT_EQ(body->drag, ThirdPersonController::groundDrag);
    // No engine step follows the move, so the controller must notice the missing ground through
    // its own probe inside push().
    body->transform().setPosition({0, 6, 0});
    // Walking and jumping are both requested, so a change of exactly zero shows that each of them
    // is held back in the air.
    controller->VerticalMovement = 1;
    controller->isJumping = true;
    const Vec3 change = push();
    EXPECT_FALSE(controller->grounded);
    EXPECT_EQ(body->drag, 0);
    EXPECT_EQ(change, Vec3(0, 0, 0)) << "no steering and no jump in the air";
    EXPECT_TRUE(controller->isJumping) << "the request waits for the ground";
}

TEST_F(ControllerTest, JumpImpulseAddsThePartOfTheRunningDirection) {
    wake();
    runFor(0.3f);
    std::vector<int> calls;
    controller->onJump.push_back([&] { calls.push_back(1); });
    // The two callbacks leave different numbers, which shows that they run in the order they were
    // added, once per jump.
    controller->onJump.push_back([&] { calls.push_back(2); });
    struct Case {
        const char* label;
        Vec3 velocity, expected;
    };
    // The sideways part is 0.7 along the direction of travel, whatever the speed: 4 along z gives
    // 0.7 and -3 along x gives -0.7. From rest there is no direction, so only the upward 1
    // remains.
    for (Case c : {Case{"from rest", {0, 0, 0}, {0, 1, 0}}, Case{"running", {0, 0, 4}, {0, 1, 0.7f}},
                   Case{"running sideways", {-3, 0, 0}, {-0.7f, 1, 0}}}) {
        SCOPED_TRACE(c.label);
        // No engine step runs between the cases, so the body does not leave its place and each
        // push finds it grounded.
        body->setVelocity(c.velocity);
        // With forward input set below, a walking step would switch the footsteps on; their
        // staying off shows that the jump step skips the walking part.
        footsteps->setEnabled(false);
        controller->VerticalMovement = 1;  // ignored in a jump step
        controller->isJumping = true;
        expectNear(push(), c.expected);
        EXPECT_FALSE(controller->isJumping);
        EXPECT_FALSE(footsteps->enabled()) << "no footstep change in a jump step";
    }
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2, 1, 2}));
}

TEST_F(ControllerTest, JumpRequestedInMidAirHappensAtTheFirstGroundedStep) {
    // The capsule rests at a height of about 1, so it starts some 3 units up and is airborne when
    // the jump is requested.
    body->transform().setPosition({0, 4, 0});
    wake();
    std::vector<bool> groundedAtJump;
    // Records the grounded state at the moment of the callback. One single true proves both that
    // the jump waited for the ground and that it happened once.
    controller->onJump.push_back([&] { groundedAtJump.push_back(controller->grounded); });
    controller->isJumping = true;
    bool landed = false;
    // Stops at the first grounded frame, or after 120 frames if the body does not land, which the
    // assertion below reports.
    for (int i = 0; i < 120 && !landed; ++i) {
        step();
        if (!controller->grounded) {
            EXPECT_TRUE(controller->isJumping) << "frame " << i;
            EXPECT_EQ(body->drag, 0);
        } else {
            landed = true;
        }
    }
    ASSERT_TRUE(landed);
    EXPECT_FALSE(controller->isJumping);
    EXPECT_EQ(groundedAtJump, std::vector<bool>{true});
}

// One press, one jump: holding the button neither stacks impulses while the probe still touches
// the ground after take-off nor jumps again before landing; a new press jumps again.
TEST_F(ControllerTest, HeldJumpButtonJumpsOncePerLanding) {
    wake();
    runFor(0.3f);
    int jumps = 0;
    float fastestRise = 0;
    controller->onJump.push_back([&] { ++jumps; });
    engine.input().setKey(Key::Space, true);
    for (int i = 0; i < 6; ++i) {
        step();
        // Tracks the peak instead of the last value, since gravity lowers the rise again before
        // the six frames are over.
        fastestRise = std::max(fastestRise, body->velocity().y);
    }
    EXPECT_EQ(jumps, 1);
    // A second impulse would add to the first and push the peak above jumpSpeed, so this catches
    // stacking apart from the callback count.
    EXPECT_LE(fastestRise, controller->jumpSpeed + 0.01f);
    engine.input().setKey(Key::Space, false);
    // The button is up for 2 s, long enough to land, so the next press meets both conditions: a
    // new press and ground underfoot.
    runFor(2);
    engine.input().setKey(Key::Space, true);
    step(2);
    engine.input().setKey(Key::Space, false);
    EXPECT_EQ(jumps, 2);
}

TEST_F(ControllerTest, WalksOverTheGroundUnderTheJoystickAndStopsOnRelease) {
    addControls();
    wake();
    runFor(0.3f);
    holdStick({0, 1});
    runFor(1.5f);
    EXPECT_FLOAT_EQ(controller->VerticalMovement, 1);
    const Vec3 walked = body->transform().position();
    EXPECT_GT(walked.z, 1.0f);
    EXPECT_NEAR(walked.x, 0, 1e-3f);
    EXPECT_NEAR(walked.y, 1, 0.05f) << "stays on the ground";
    EXPECT_TRUE(footsteps->enabled());
    EXPECT_GT(animator->getFloat("Speed"), 1.0f);

    releaseStick();
    // Three frames let the release pass from the input through the controller to a physics step
    // before the velocity is read.
    step(3);
    EXPECT_FLOAT_EQ(controller->VerticalMovement, 0);
    EXPECT_NEAR(body->velocity().x, 0, 1e-5f);
    EXPECT_NEAR(body->velocity().z, 0, 1e-5f);
    EXPECT_FALSE(footsteps->enabled());
    const Vec3 stopped = body->transform().position();
    // Checks the position as well as the velocity, so a slow creep after the stop would show.
    runFor(0.5f);
    EXPECT_NEAR(glm::distance(body->transform().position(), stopped), 0, 1e-3f);
}

TEST_F(ControllerTest, JoystickDeflectionBelowTheThresholdDoesNotWalk) {
    addControls();
    wake();
    runFor(0.3f);
    holdStick({0.005f, 0.005f});
    runFor(0.5f);
    // Confirms that the small deflection does reach the controller, so the standstill below comes
    // from the threshold and not from lost input.
    EXPECT_NEAR(controller->VerticalMovement, 0.005f, 1e-4f);
    EXPECT_NEAR(glm::length(Vec2{body->velocity().x, body->velocity().z}), 0, 1e-5f);
    EXPECT_FALSE(footsteps->enabled());
}

TEST_F(ControllerTest, FullRightDeflectionTurnsAtTwoRadiansPerSecondInPlace) {
    addControls();
    wake();
    runFor(0.3f);
    const Quat before = body->transform().rotation();
    const Vec3 at = body->transform().position();
    holdStick({1, 0});
    step();  // the press lands in this frame's input, before its turn
    const Quat pressed = body->transform().rotation();
    runFor(1);
    // Two radians are about 114.6 degrees. The angle is measured from the pressed rotation because
    // the frame of the press already turns by about 1.9 degrees, far more than the tolerance of
    // 0.05.
    EXPECT_NEAR(angleBetween(pressed, body->transform().rotation()), 2 * kRadToDeg, 0.05f);
    EXPECT_GT(angleBetween(before, pressed), 0);
    const Vec3 now = body->transform().position();
    EXPECT_NEAR(now.x, at.x, 1e-3f);
    EXPECT_NEAR(now.z, at.z, 1e-3f);
    // Turning right: forward swings from +z toward +x.
    EXPECT_GT(body->transform().forward().x, 0.5f);
}

TEST_F(ControllerTest, TouchPadIsReadButTurnsOnlyWithTheSecondaryButton) {
    addControls();
    wake();
    runFor(0.3f);
    const Quat before = body->transform().rotation();
    swipePad({12, 16});
    // The swipe {12, 16} has length 20, so the sample is its direction, (0.6, 0.8), and not its
    // size in pixels.
    EXPECT_NEAR(padSample_.x, 12.0f / 20, 1e-4f) << "the pad's horizontal axis lands in the crossed field";
    EXPECT_FLOAT_EQ(padSample_.x, padSample_.z);
    EXPECT_NEAR(padSample_.y, 16.0f / 20, 1e-4f);
    EXPECT_NEAR(angleBetween(before, body->transform().rotation()), 0, 1e-3f);

    // The button alone is not enough: while requireLock is true the same swipe still leaves the
    // rotation as it was.
    engine.input().setMouseButton(1, true);
    swipePad({40, 0});
    EXPECT_NEAR(angleBetween(before, body->transform().rotation()), 0, 1e-3f) << "locked by default";
    controller->requireLock = false;
    swipePad({40, 0});
    engine.input().setMouseButton(1, false);
    EXPECT_GT(angleBetween(before, body->transform().rotation()), 1e-3f);
    // At 0.3 radians per second, one frame turns at most about 0.29 degrees; the factor 1.01
    // leaves room for rounding.
    EXPECT_LT(angleBetween(before, body->transform().rotation()), 0.3f * kFrame * kRadToDeg * 1.01f)
        << "at most one frame at the pad's turn rate";
}

TEST_F(ControllerTest, AttackControlReachesTheAnimationSide) {
    wake();
    controller->AttackStart();
    // The draw is not seeded here, so only its range can be checked; 0 would mean that no attack
    // had begun.
    const int attack = animator->getInteger("attack");
    EXPECT_GE(attack, 1);
    EXPECT_LE(attack, 6);
}

TEST_F(ControllerTest, WalkDelayAsksTheHubForActionSoundZero) {
    SceneObject& hubObj = make("Hub");
    // Kept inactive until the sound list and both components are in place, so the hub starts
    // complete.
    hubObj.setActive(false);
    auto* sounds = hubObj.addComponent<SoundManager>();
    sounds->actionSounds = {playerClip("walkStart"), playerClip("pickUp")};
    hubObj.addComponent<GameController>();
    hubObj.setActive(true);
    wake();
    controller->startRoutine(controller->walkDelay());
    // Counts one clip by name because other sources, such as the footsteps, may also appear in the
    // record. As walkStart is entry 0 of the list, the name proves the index.
    auto walkSounds = [&] {
        const auto all = soundsPlayed();
        return std::count(all.begin(), all.end(), "walkStart");
    };
    // Samples at 1.9 s and 2.1 s put the sound about 2 s after the routine starts.
    runFor(1.9f);
    EXPECT_EQ(walkSounds(), 0);
    runFor(0.2f);
    EXPECT_EQ(walkSounds(), 1);
}

}  // namespace
}  // namespace mischief::test
