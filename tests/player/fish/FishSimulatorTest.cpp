// The fish on a real body: speed and boost ramps along its right axis, steering that keeps acting,
// the water-state switches and their gravity, biting, eating (the 2 s hold, the cap, the ignored
// second prey) and starving.
#include <gtest/gtest.h>

#include <cmath>

#include "player/PlayerFixture.h"
#include "player/fish/FishSimulator.h"

namespace mischief::test {
namespace {

// Runs the fish component frame by frame on a physics body and reads its speed, steering, water
// state, bite and health from its fields, the body and the log. The controller made here has one
// state and the bool "Attack", which tells the tests whether a bite is on; it is parsed once and
// shared by the fixtures. Each fish is assembled inactive, then woken and run for a frame, so
// start-up is over before a test touches it. Input comes from engine keys or from direct calls to
// the on-screen button methods.
std::shared_ptr<const AnimatorController> fishController() {
    static std::shared_ptr<const AnimatorController> c = AnimatorController::fromJson(
        R"({"parameters": {"Attack": "bool"}, "layers": [{"name": "Base", "states": {"Swim": {}}}]})", "test",
        "Fish", [](const std::string&) { return nullptr; });
    return c;
}

class FishTest : public PlayerTest {
  protected:
    // A weightless fish far from anything, so only its own controls move it.
    void build(bool gravity = false) {
        SceneObject& o = make("Fish");
        o.setActive(false);
        o.transform().setPosition({0, 50, 0});
        body = o.addComponent<Rigidbody>();
        body->useGravity = gravity;
        o.addComponent<SphereCollider>();
        anim = o.addComponent<Animator>();
        anim->controller = fishController();
        fish = o.addComponent<FishSimulator>();
        mouth = &make("Mouth", &o);
        button = &make("AttackButton");
        // Mouth and button are wired before the fish wakes; its body and animator fields are left
        // unset, because finding them on its own object is part of what is tested.
        fish->MouthJoint = mouth;
        fish->ManualAttackButton = button;
        o.setActive(true);
        step();
    }
    // The half scale gives the shrink check a known start: held in the mouth, the prey must read
    // 0.4.
    SceneObject& prey(const std::string& name) {
        SceneObject& p = make(name);
        p.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        return p;
    }
    // A key takes effect in the frame that follows, hence the step; it then stays held until a
    // call with false.
    void key(Key k, bool down) {
        engine.input().setKey(k, down);
        step();
    }
    // Signed speed along the fish's own right axis, its swimming direction; motion across that
    // axis does not count.
    float alongRight() const { return glm::dot(body->velocity(), fish->transform().right()); }

    Rigidbody* body = nullptr;
    Animator* anim = nullptr;
    FishSimulator* fish = nullptr;
    SceneObject* mouth = nullptr;
    SceneObject* button = nullptr;
};

TEST_F(FishTest, StartsAtTheSurfaceWithItsOwnBodyAndAnimatorAndTheDefaults) {
    build();
    EXPECT_EQ(fish->rigid.get(), body);
    EXPECT_EQ(fish->AnimationController.get(), anim);
    EXPECT_EQ(fish->CurrentState, FishState::WaterSurface);
    EXPECT_FLOAT_EQ(fish->SwimMaxVelocity, 5);
    EXPECT_FLOAT_EQ(fish->BoostMaxValue, 1.5f);
    EXPECT_FLOAT_EQ(fish->HealthStarvingSpeed, 0.1f);
}

TEST_F(FishTest, ForwardRampsToTopSpeedInASecondAndBackToRest) {
    build();
    fish->ForwardButtonDown();
    runFor(1);
    EXPECT_NEAR(fish->CurrentVelocity, 5, 1e-4f);
    runFor(0.5f);
    EXPECT_FLOAT_EQ(fish->CurrentVelocity, 5);  // never above the top
    // The ramp down mirrors the ramp up at 5 a second: 2.5 is left after half a second, and 1.1 s
    // in all is enough to reach 0 and stop there.
    fish->ForwardButtonUp();
    runFor(0.5f);
    EXPECT_NEAR(fish->CurrentVelocity, 2.5f, 0.1f);
    runFor(0.6f);
    EXPECT_FLOAT_EQ(fish->CurrentVelocity, 0);
    EXPECT_NEAR(glm::length(body->velocity()), 0, 0.2f);
}

TEST_F(FishTest, BoostClimbsToOneAndAHalfInHalfASecondAndSwimsAlongTheRightAxis) {
    build();
    // A 40 degree turn keeps the right axis off the world axes, so swimming along world x would
    // not pass.
    fish->transform().setEulerAngles({0, 40, 0});
    fish->ForwardButtonDown();
    runFor(1);
    fish->ToggleBoost();
    // The factor climbs from 1 by 1 a second: 1.25 after a quarter second, then 1.55 after 0.55 s
    // if it were not held at 1.5.
    runFor(0.25f);
    EXPECT_NEAR(fish->BoostCurrentValue, 1.25f, 0.02f);
    runFor(0.3f);
    EXPECT_FLOAT_EQ(fish->BoostCurrentValue, 1.5f);
    fish->ForwardButtonUp();  // the pushing force aside, the body swims at speed x factor
    // Speed is put back to its top and measured after one frame, as the released ramp takes it
    // down from here: 5 x 1.5 = 7.5.
    fish->CurrentVelocity = 5;
    fish->SwimAcceleration = 0;
    step();
    EXPECT_NEAR(alongRight(), 7.5f, 0.05f);
    fish->ToggleBoost();
    runFor(0.6f);
    // Boost off returns the factor to 1, not 0, so plain swimming keeps its speed.
    EXPECT_FLOAT_EQ(fish->BoostCurrentValue, 1);
}

TEST_F(FishTest, KeysDriveTheFlagsAndSteeringStopsWithTheKeys) {
    build();
    key(Key::Up, true);
    EXPECT_TRUE(fish->keyPressedArrowForward);
    key(Key::Up, false);
    EXPECT_FALSE(fish->keyPressedArrowForward);
    key(Key::Space, true);
    EXPECT_TRUE(fish->keyPressedBoost);
    key(Key::Space, false);
    EXPECT_FALSE(fish->keyPressedBoost);

    key(Key::W, true);
    EXPECT_FLOAT_EQ(fish->RotateUp, 1);
    Quat before = fish->transform().rotation();
    step(10);  // held: a degree a frame
    EXPECT_NEAR(angleBetween(before, fish->transform().rotation()), 10, 0.5f);
    key(Key::W, false);
    EXPECT_FLOAT_EQ(fish->RotateUp, 0);
    before = fish->transform().rotation();
    step(10);  // released: straight on
    EXPECT_NEAR(angleBetween(before, fish->transform().rotation()), 0, 0.01f);
    key(Key::S, true);
    key(Key::W, true);  // both held: S wins
    EXPECT_FLOAT_EQ(fish->RotateUp, -1);
    key(Key::D, true);
    key(Key::A, true);
    // A wins over D. The sign runs against the name: -1 is a left turn and 1 a right turn, as the
    // on-screen button shows below.
    EXPECT_FLOAT_EQ(fish->RotateLeft, -1);
    EXPECT_GE(countLog("Input Vector (-1.0, -1.0)"), 1);
    EXPECT_GE(countLog("Forward True"), 1);

    // The on-screen steering holds the same flags.
    for (Key k : {Key::S, Key::W, Key::D, Key::A}) engine.input().setKey(k, false);
    step();
    fish->TurnRightButtonDown();
    fish->NoseDownButtonDown();
    step();
    EXPECT_FLOAT_EQ(fish->RotateLeft, 1);
    EXPECT_FLOAT_EQ(fish->RotateUp, -1);
    fish->TurnRightButtonUp();
    fish->NoseDownButtonUp();
    step();
    EXPECT_FLOAT_EQ(fish->RotateLeft, 0);
    EXPECT_FLOAT_EQ(fish->RotateUp, 0);
}

TEST_F(FishTest, WaterTestsSwitchStatesAndGravity) {
    build(true);
    struct Case {
        const char* name;
        FishState from;
        float rotateUp;
        bool forward;
        bool upColliding;
        bool top;  // the top test (true) or the not-colliding test
        FishState to;
        const char* logLine;
    };
    // Diving takes nose down and forward together: the first row has both and dives, the second
    // lacks forward and stays. The fifth surfaces even with the nose down, because the fish is in
    // the upper volume.
    const Case cases[] = {
        {"surface, nose down, forward: dives", FishState::WaterSurface, -1, true, false, true, FishState::UnderWater, nullptr},
        {"surface, nose down, no forward: stays", FishState::WaterSurface, -1, false, false, true, FishState::WaterSurface, nullptr},
        {"under, level, forward: surfaces", FishState::UnderWater, 0, true, false, true, FishState::WaterSurface, nullptr},
        {"under, nose down: stays under", FishState::UnderWater, -1, true, false, true, FishState::UnderWater, nullptr},
        {"left the top, in the upper volume: surfaces", FishState::UnderWater, -1, false, true, false, FishState::WaterSurface, "Log 2.0"},
        {"left the top at the surface diving: dives", FishState::WaterSurface, -1, true, false, false, FishState::UnderWater, "Log 2.1"},
        {"left the top at the surface level: stays", FishState::WaterSurface, 1, true, false, false, FishState::WaterSurface, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start state is reached through the real switches, not by setting CurrentState, so
        // gravity already matches it.
        if (c.from == FishState::UnderWater) fish->ChangeFishStateFromWaterSurfaceToUnderWater();
        else fish->ChangeFishStateFromUnderWaterToWaterSurface();
        fish->RotateUp = c.rotateUp;
        fish->keyPressedArrowForward = c.forward;
        if (c.upColliding) fish->TestPlayerStateOnWaterUpCollission();
        else fish->TestPlayerStateOnWaterUpNotColliding();
        // Cleared after the setup calls, so that only lines from the test call below are counted.
        log.clear();
        if (c.top) fish->TestPlayerStateOnWaterTopCollission();
        else fish->TestPlayerStateOnWaterTopNotColliding();
        EXPECT_EQ(fish->CurrentState, c.to);
        // Gravity belongs to the state, on at the surface and off under water, so it is checked in
        // the rows that stay put too.
        EXPECT_EQ(body->useGravity, c.to == FishState::WaterSurface);
        if (c.logLine) {
            EXPECT_EQ(countLog(c.logLine), 1);
        }
    }
}

TEST_F(FishTest, UnderWaterTheFishTurnsUprightAboutItsSwimmingAxis) {
    build();
    // The fish swims along its x axis, so this is pure roll and levelling it leaves the heading
    // alone. Under water a single frame is enough.
    fish->transform().setEulerAngles({30, 0, 0});
    step();
    EXPECT_NEAR(fish->transform().eulerAngles().x, 30, 0.01f);  // at the surface it may roll
    fish->ChangeFishStateFromWaterSurfaceToUnderWater();
    step();
    EXPECT_NEAR(fish->transform().eulerAngles().x, 0, 0.5f);
}

TEST_F(FishTest, EatingHoldsThePreyTwoSecondsShrunkInTheMouthAndIgnoresASecond) {
    build();
    fish->CurrentHealth = 95;
    SceneObject& first = prey("Prey1");
    const Ref<SceneObject> firstRef(&first);  // the eaten prey is freed: asked through a handle
    SceneObject& second = prey("Prey2");
    fish->EatPrey(&first);
    EXPECT_FLOAT_EQ(fish->CurrentHealth, 100);  // capped
    EXPECT_EQ(first.transform().parent(), &mouth->transform());
    EXPECT_NEAR(first.transform().localScale().x, 0.4f, 1e-5f);
    EXPECT_NEAR(first.transform().localPosition().x, -0.0122f, 1e-5f);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(anim->getBool("Attack"));
    EXPECT_EQ(countLog("Eat prey Inside"), 1);

    runFor(1);
    fish->EatPrey(&second);  // within the hold: ignored
    // The two counts tell a call from an accepted one: both calls are logged, but only the first
    // got inside.
    EXPECT_EQ(countLog("Eat prey"), 2);
    EXPECT_EQ(countLog("Eat prey Inside"), 1);
    EXPECT_EQ(second.transform().parent(), nullptr);

    runFor(0.9f);
    // At 1.9 s the prey still exists, so the plain reference may be used; past 2 s only the handle
    // may be asked.
    EXPECT_FALSE(first.isDestroyed());
    runFor(0.2f);
    EXPECT_TRUE(!firstRef || !fish->AttackedPrey);
    EXPECT_FALSE(fish->AttackedPrey);
    EXPECT_FALSE(anim->getBool("Attack"));
    EXPECT_FALSE(button->activeSelf());  // stays hidden until the level enables it
    fish->EnableManualAttack();
    EXPECT_TRUE(button->activeSelf());

    // The prey refused earlier is taken now, since AttackedPrey is empty again.
    fish->EatPrey(&second);
    EXPECT_EQ(countLog("Eat prey Inside"), 2);
}

TEST_F(FishTest, ABiteWithoutPreyLastsOneSecondAndEatingCancelsItsEnd) {
    build();
    fish->ManualAttackButtonPressed();
    EXPECT_TRUE(anim->getBool("Attack"));
    runFor(0.5f);
    fish->ManualAttackButtonPressed();  // already biting: nothing new is scheduled
    // 1.05 s after the first press. Had the second press restarted the bite, it would last until
    // 1.5 s and "Attack" would still be set.
    runFor(0.55f);
    EXPECT_FALSE(anim->getBool("Attack"));

    fish->ManualAttackButtonPressed();
    runFor(0.5f);
    // Eating starts at 0.5 s and holds until 2.5 s, so at 1.1 s "Attack" must outlive the bite's
    // own end at 1 s.
    fish->EatPrey(&prey("Prey"));
    runFor(0.6f);  // the bite's end would have cleared "Attack" here
    EXPECT_TRUE(anim->getBool("Attack"));
}

TEST_F(FishTest, StarvesAtItsRateAndEatingGivesHealthBack) {
    build();
    runFor(10);
    // 0.1 a second for 10 s costs 1 of the 100.
    EXPECT_NEAR(fish->CurrentHealth, 99, 0.01f);
    fish->HealthStarvingSpeed = 20;
    // 20 a second for 6 s takes 120, leaving about -21; the 500 given back is then capped at 100.
    runFor(6);
    EXPECT_LT(fish->CurrentHealth, 0);  // the component lets it fall; the level decides
    fish->IncrementHealthBy(500);
    EXPECT_FLOAT_EQ(fish->CurrentHealth, 100);
}

}  // namespace
}  // namespace mischief::test
