// Take-off and landing on the shipped hero: which components, control sets, animator inputs and
// flight object each switch changes, the flight that follows, the speed hint's single showing and
// the pose steps.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "player/hero/HeroFixture.h"

namespace mischief::test {
namespace {

class FlightSwitchTest : public HeroTest {
  protected:
    void SetUp() override {
        HeroTest::SetUp();
        spawnHero();
        settle();
    }
    HeliRotorController* mainRotor() const { return flight->MainRotorController.get(); }
};

TEST_F(FlightSwitchTest, TakeOffHandsTheRigToTheFlightModel) {
    character->flying();
    EXPECT_TRUE(log.contains("Flying up"));
    EXPECT_TRUE(log.contains("flying"));
    EXPECT_FALSE(character->flyingFlag);
    EXPECT_FALSE(character->enabled());
    EXPECT_FALSE(control->enabled());
    EXPECT_TRUE(flight->enabled());
    EXPECT_TRUE(character->flightObject()->activeSelf());
    EXPECT_TRUE(heroAnimator->getBool("flying"));
    EXPECT_FALSE(heroAnimator->getBool("OnGround"));
    EXPECT_FALSE(heroAnimator->getBool("playerReaction"));
    EXPECT_FLOAT_EQ(heroAnimator->getFloat("Forward"), 0);
    for (const char* name : {"FlightControls", "SpeedUp", "SpeedDown"}) EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(shown("WalkControls"));
    EXPECT_FLOAT_EQ(heroBody->mass, 100);
    runFor(0.5f);
    EXPECT_TRUE(heroAnimator->isInState("Flying"));
}

TEST_F(FlightSwitchTest, TheFlightModelLiftsTheHeroAndHoldsAHover) {
    character->flying();
    step();  // the flight model's first frame clears its inputs
    flight->SpeedUpBtnPressedPointerDown();
    runFor(2);
    flight->SpeedUpBtnPressedPointerUp();
    EXPECT_FLOAT_EQ(flight->EngineForce(), 15);
    EXPECT_FLOAT_EQ(mainRotor()->RotarSpeed(), 1200);
    runFor(60);
    const float y = hero->transform().position().y;
    EXPECT_NEAR(y, 33.3f, 0.5f);
    runFor(5);
    EXPECT_NEAR(hero->transform().position().y, y, 0.05f);
    // The walking hero's ground test does not run in flight.
    EXPECT_TRUE(character->m_IsGrounded);
}

TEST_F(FlightSwitchTest, LandingClearsTheFlightAndGivesTheRigBackToWalking) {
    character->flying();
    step();  // the flight model's first frame clears its inputs
    flight->SpeedUpBtnPressedPointerDown();
    flight->isForwardPressed = flight->TurnRightPressed = flight->isLeftPressed = true;
    flight->isSpeedDownPressed = flight->isEngineStarted = flight->isSpeedUpPressed = true;
    runFor(3);
    ASSERT_GT(hero->transform().position().y, 2);
    character->flying();
    EXPECT_TRUE(character->flyingFlag);
    EXPECT_FALSE(flight->enabled());
    EXPECT_TRUE(character->enabled());
    EXPECT_TRUE(control->enabled());
    EXPECT_FALSE(flight->isForwardPressed || flight->isReversePressed || flight->isLeftPressed ||
                 flight->isRightPressed || flight->TurnLeftPressed || flight->TurnRightPressed ||
                 flight->isEngineStarted || flight->isSpeedDownPressed || flight->isSpeedUpPressed);
    EXPECT_FLOAT_EQ(flight->EngineForce(), 0);
    EXPECT_FLOAT_EQ(mainRotor()->RotarSpeed(), 0);
    EXPECT_FALSE(character->flightObject()->activeSelf());
    EXPECT_FALSE(shown("FlightControls"));
    EXPECT_FALSE(shown("SpeedUp"));
    EXPECT_FALSE(shown("SpeedDown"));
    EXPECT_TRUE(shown("WalkControls"));
    EXPECT_TRUE(heroAnimator->getBool("OnGround"));
    EXPECT_FALSE(heroAnimator->getBool("flying"));
    // Upright, heading kept, walking settings back.
    const Vec3 euler = hero->transform().localEulerAngles();
    EXPECT_NEAR(deltaAngle(0, euler.x), 0, 1e-3);
    EXPECT_NEAR(deltaAngle(0, euler.z), 0, 1e-3);
    EXPECT_FLOAT_EQ(heroBody->mass, 1);
    EXPECT_EQ(heroBody->constraints, RigidbodyConstraints::FreezeRotation);
    // It falls back to the ground and walks again.
    runFor(4);
    EXPECT_TRUE(character->m_IsGrounded);
    EXPECT_NEAR(hero->transform().position().y, 0, 0.05f);
    holdAxes(0, 1);
    runFor(1);
    EXPECT_GT(glm::length(heroBody->velocity()), 2);
}

TEST_F(FlightSwitchTest, TakingOffInMidAirFliesAsInTheAirAndOnTheGroundAsOnTheGround) {
    // Standing: the flight model knows it touches the ground, so a held input acts one frame.
    character->flying();
    step(2);
    EXPECT_TRUE(flight->IsOnGround);
    character->flying();
    // Off a roof: taking off while falling holds inputs as in the air.
    hero->transform().setPosition({0, 15, 0});
    heroBody->setVelocity({0, 0, 0});
    runFor(0.3f);
    ASSERT_GT(hero->transform().position().y, 10);
    character->flying();
    step(2);
    EXPECT_FALSE(flight->IsOnGround);
    flight->ForwardPressedPointerDown();
    step(30);
    EXPECT_NEAR(flight->hMove.y, 0.6f, 0.05f);
}

TEST_F(FlightSwitchTest, TheSpeedHintShowsOnceAndOnlyOnTheFirstLevel) {
    struct Case {
        int levelNumber;
        bool hinted;
    };
    for (const Case c : {Case{0, true}, Case{3, false}}) {
        SCOPED_TRACE(c.levelNumber);
        engine.prefs().setInt(PrefKeys::LevelNumber, c.levelNumber);
        character->sppedupfalge = true;
        character->flying();
        EXPECT_EQ(shown("SpeedHint"), c.hinted);
        runFor(2.1f);
        EXPECT_FALSE(shown("SpeedHint"));
        character->flying();  // land
        character->flying();  // and take off again: no second showing
        EXPECT_FALSE(shown("SpeedHint"));
        character->flying();
        runFor(1);
    }
}

TEST_F(FlightSwitchTest, PoseStepsBlendTowardsTheReferencePoses) {
    SceneObject* body = character->playerobj.get();
    ASSERT_NE(body, nullptr);
    character->P1->transform().setRotation(eulerToQuat({30, 0, 0}));
    character->CallAfter();
    // One step of 40 x frame time (2/3 of the way at 60 Hz).
    EXPECT_NEAR(angleBetween(body->transform().rotation(), eulerToQuat({20, 0, 0})), 0, 0.5f);
    character->countController = 5;
    character->CallBefore();
    EXPECT_EQ(character->countController, 0);
    character->SetEnd();
    character->SetEnd();
    EXPECT_EQ(character->countController, 2);
}

}  // namespace
}  // namespace mischief::test
