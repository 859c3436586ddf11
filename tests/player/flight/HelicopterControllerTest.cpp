// The flight model on a real Bullet body: throttle ramps, rotor and engine pitch, lift that falls
// with height, a hover that holds, forward tilt and thrust (none backwards), yaw, ground-held inputs
// and the body settings of the flying and walking modes.
#include <gtest/gtest.h>

#include <cmath>

#include "player/PlayerFixture.h"
#include "platform/physics/Physics.h"
#include "player/flight/HeliRotorController.h"
#include "player/flight/HelicopterController.h"

namespace mischief::test {
namespace {

class FlightTest : public PlayerTest {
  protected:
    // A flying body with rotors and an engine sound, built inactive; fly() wakes it.
    void build(Vec3 at, bool withGround) {
        if (withGround) ground();
        SceneObject& o = make("Heli");
        o.setActive(false);
        o.transform().setPosition(at);
        body = o.addComponent<Rigidbody>();
        auto* box = o.addComponent<BoxCollider>();
        box->size = {0.6f, 1.8f, 0.6f};
        box->center = {0, 0.9f, 0};
        engineSound = o.addComponent<AudioSource>();
        engineSound->clip = playerClip("engine");
        engineSound->loop = true;
        heli = o.addComponent<HelicopterController>();
        heli->HelicopterModel = body;
        heli->HelicopterSound = engineSound;
        SceneObject& m = make("MainRotor", &o);
        main = m.addComponent<HeliRotorController>();
        SceneObject& s = make("TailRotor", &o);
        tail = s.addComponent<HeliRotorController>();
        tail->RotateAxis = RotorAxis::X;
        heli->MainRotorController = main;
        heli->SubRotorController = tail;
        o.setActive(true);
        step();
    }
    float pitch() const { return body->transform().localEulerAngles().x; }

    Rigidbody* body = nullptr;
    AudioSource* engineSound = nullptr;
    HelicopterController* heli = nullptr;
    HeliRotorController* main = nullptr;
    HeliRotorController* tail = nullptr;
    LogCapture log;
};

TEST_F(FlightTest, FirstFrameClearsInputsLogsAndGivesTheBodyItsFlyingSettings) {
    ground();
    SceneObject& o = make("Heli");
    o.setActive(false);
    body = o.addComponent<Rigidbody>();
    o.addComponent<BoxCollider>();
    heli = o.addComponent<HelicopterController>();
    heli->isForwardPressed = heli->TurnLeftPressed = heli->isEngineStarted = true;
    heli->Speed = 1;
    o.setActive(true);
    step();
    EXPECT_FALSE(heli->isForwardPressed || heli->TurnLeftPressed || heli->isEngineStarted);
    EXPECT_EQ(heli->Speed, 0);
    EXPECT_TRUE(log.contains("Rigid body is being called"));
    EXPECT_EQ(heli->HelicopterModel.get(), body);  // its own body when none is set
    EXPECT_FLOAT_EQ(body->mass, 100);
    EXPECT_FLOAT_EQ(body->drag, 1);
    EXPECT_FLOAT_EQ(body->angularDrag, 4);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotationZ);

    heli->setEnabled(false);
    EXPECT_FLOAT_EQ(body->mass, 1);
    EXPECT_FLOAT_EQ(body->drag, 0);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.05f);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);
}

TEST_F(FlightTest, ThrottleRampsOncePerFrameBetweenZeroAndFifteen) {
    build({0, 0, 0}, true);
    heli->SpeedUpBtnPressedPointerDown();
    int frames = 0;
    while (heli->EngineForce() < HelicopterController::kMaxEngineForce && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 76);  // 75 single-precision steps of 0.2 stay just below 15
    step(10);
    EXPECT_FLOAT_EQ(heli->EngineForce(), 15);
    EXPECT_FLOAT_EQ(main->RotarSpeed(), 1200);
    EXPECT_FLOAT_EQ(tail->RotarSpeed(), 600);
    EXPECT_FLOAT_EQ(engineSound->pitch, 0.375f);

    heli->SpeedUpBtnPressedPointerUp();
    step(5);
    EXPECT_FLOAT_EQ(heli->EngineForce(), 15);  // 0 holds

    heli->SpeedABCBtnPressedPointerDown();
    frames = 0;
    while (heli->EngineForce() > 0 && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 38);
    EXPECT_FLOAT_EQ(main->RotarSpeed(), 0);
    EXPECT_FLOAT_EQ(engineSound->pitch, 0);
}

TEST_F(FlightTest, RotorsTurnAtTheirSpeedAboutTheirAxisOnly) {
    build({0, 0, 0}, true);
    main->transform().setLocalEulerAngles({0, 0, 0});
    heli->setEngineForce(1);  // main 80 deg/s
    runFor(1.0f);
    EXPECT_NEAR(main->angle(), 80, 2);
    EXPECT_NEAR(main->transform().localEulerAngles().x, 0, 1e-3);
    main->setRotarSpeed(5000);
    EXPECT_FLOAT_EQ(main->RotarSpeed(), HeliRotorController::kMaxRotarSpeed);
    main->setRotarSpeed(-3);
    EXPECT_FLOAT_EQ(main->RotarSpeed(), 0);
}

// The vertical acceleration of one physics step at a height, with the engine at full force.
TEST_F(FlightTest, LiftFallsLinearlyWithHeightToNothingAtTheEffectiveHeight) {
    struct Case {
        float height;
        float lift;  // expected lift acceleration, m/s^2
    };
    const Case cases[] = {{0, 15}, {25, 11.25f}, {50, 7.5f}, {100, 0}, {140, 0}};
    build({0, 0, 0}, false);
    const float g = -Physics::of(engine)->gravity().y;
    const float dt = engine.time().fixedDeltaTime();
    heli->setEngineForce(15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        body->setPosition({0, c.height, 0});
        body->setVelocity({0, 0, 0});
        body->transform().setRotation(Quat{1, 0, 0, 0});
        heli->hMove = heli->hTilt = {0, 0};
        heli->hTurn = 0;
        heli->fixedUpdate();
        Physics::of(engine)->fixedStep(dt);
        // Drag scales the step's change by the force (1 - dt); gravity is added after it.
        EXPECT_NEAR(body->velocity().y, c.lift * dt * (1 - dt) - g * dt, 1e-4);
    }
}

TEST_F(FlightTest, FullEngineClimbsToTheBalanceHeightAndHoversThere) {
    build({0, 0.05f, 0}, true);
    heli->setEngineForce(15);
    const float g = -Physics::of(engine)->gravity().y;
    // Lift balances gravity: 15 (1 - h / 100) = g, about 34.6 at standard gravity; the host's
    // drag scales each step's pushed velocity by (1 - drag x step) before gravity is added, which
    // asks the lift for g / (1 - step) and settles the body a little lower.
    const float dt = engine.time().fixedDeltaTime();
    const float balance = heli->EffectiveHeight * (1 - g / (15 * (1 - body->drag * dt)));
    runFor(60);
    EXPECT_NEAR(body->position().y, balance, 0.1f);
    // And it holds: no drift, no oscillation over the next ten seconds.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 600; ++i) {
        step();
        low = std::min(low, body->position().y);
        high = std::max(high, body->position().y);
    }
    EXPECT_LT(high - low, 0.05f);
    EXPECT_NEAR(body->velocity().y, 0, 0.02f);
    EXPECT_NEAR(body->position().x, 0, 1e-3);
    EXPECT_NEAR(body->position().z, 0, 1e-3);
}

TEST_F(FlightTest, ForwardInputRampsTiltsNoseDownAndPushesAlongTheBodysForward) {
    build({0, 34.6f, 0}, false);
    heli->IsOnGround = false;
    heli->setEngineForce(15);
    body->transform().setRotation(eulerToQuat({0, 90, 0}));  // facing +x
    heli->ForwardPressedPointerDown();
    step(25);
    EXPECT_NEAR(heli->hMove.y, 0.5f, 0.03f);
    step(40);
    EXPECT_FALSE(heli->IsOnGround);
    EXPECT_TRUE(heli->isForwardPressed);
    EXPECT_FLOAT_EQ(heli->hMove.y, 1);
    runFor(4);
    EXPECT_NEAR(pitch(), 20, 1.5f);                          // full forward: 20 degrees nose down
    EXPECT_NEAR(body->transform().localEulerAngles().y, 90, 1);  // heading kept
    EXPECT_GT(body->velocity().x, 5);                        // along its own forward
    EXPECT_NEAR(body->velocity().z, 0, 0.2f);

    heli->ForwardPressedPointerUp();
    step(50);
    EXPECT_NEAR(heli->hMove.y, 0, 1e-5f);  // self-centred in the same 50 frames, and rests there
    step(10);
    EXPECT_FLOAT_EQ(heli->hMove.y, 0);
}

TEST_F(FlightTest, BackwardInputTiltsBackButGivesNoBackwardThrust) {
    // Weightless and without lift, the only push is the engine's own forward thrust.
    struct Case {
        float input;
        float pitch;
        bool pushed;
    };
    float x = 0;
    for (const Case c : {Case{1, 20, true}, Case{-1, -20, false}}) {
        SCOPED_TRACE(c.input);
        build({x += 20, 10, 0}, false);
        body->useGravity = false;
        heli->IsOnGround = false;
        (c.input > 0 ? heli->isForwardPressed : heli->isReversePressed) = true;
        runFor(6);
        EXPECT_FLOAT_EQ(heli->hMove.y, c.input);
        EXPECT_NEAR(deltaAngle(0, pitch()), c.pitch, 1.5f);
        if (c.pushed)
            EXPECT_GT(glm::length(body->velocity()), 5);
        else
            EXPECT_LT(glm::length(body->velocity()), 1e-3f);
    }
}

TEST_F(FlightTest, HeldInputsActOneFrameOnTheGroundAndStayHeldInTheAir) {
    struct Case {
        bool onGround;
        float expectedMove;
    };
    float x = 0;
    for (const Case c : {Case{true, 0.02f}, Case{false, 0.2f}}) {
        SCOPED_TRACE(c.onGround);
        build({x += 20, 10, 0}, false);
        body->useGravity = false;
        heli->IsOnGround = c.onGround;
        heli->isForwardPressed = true;
        // Ten frames: on the ground only the first reads the flag; the centring pulls it back.
        step(1);
        EXPECT_NEAR(heli->hMove.y, 0.02f, 1e-5);
        EXPECT_EQ(heli->isForwardPressed, !c.onGround);
        step(9);
        EXPECT_NEAR(heli->hMove.y, c.onGround ? 0.f : c.expectedMove, 1e-4);
    }
}

TEST_F(FlightTest, ContactsSetAndClearOnGround) {
    build({0, 3, 0}, true);
    heli->IsOnGround = false;
    runFor(1.5f);  // falls onto the ground
    EXPECT_TRUE(heli->IsOnGround);
    heli->setEngineForce(15);
    runFor(1.5f);
    EXPECT_GT(body->position().y, 0.5f);
    EXPECT_FALSE(heli->IsOnGround);
}

TEST_F(FlightTest, DirectYawTurnsTheBodyAboutItsUpAxis) {
    build({0, 34.6f, 0}, false);
    body->inertiaTensor = {40, 40, 40};
    heli->IsOnGround = false;
    heli->setEngineForce(15);
    step(2);
    heli->TurnRightPressedPointerDown();
    runFor(1);
    const float yawRate = body->angularVelocity().y * kRadToDeg;
    EXPECT_GT(yawRate, 30);  // turning right (clockwise seen from above) ...
    EXPECT_LT(yawRate, 300);  // ... at a rate a player can steer with
    EXPECT_NEAR(body->transform().localEulerAngles().z, 0, 0.5f);  // no roll from a direct yaw
    heli->TurnRightPressedPointerUp();
    runFor(3);
    EXPECT_NEAR(body->angularVelocity().y, 0, 0.05f);  // the angular drag stops it
}

}  // namespace
}  // namespace mischief::test
