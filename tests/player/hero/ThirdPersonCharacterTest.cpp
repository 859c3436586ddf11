// The shipped hero on foot: camera-relative input, root-motion walking, the ground test, jumps,
// extra gravity, the crouch shape under a low ceiling, the landing contact and the drag pose.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "player/hero/HeroFixture.h"

namespace mischief::test {
namespace {

// Runs a spawned hero through simulated frames and compares the controller, rigidbody, animator
// and capsule with worked values. Walking, jumping and crouching are driven through the input
// layer, while the refused jumps and the drag pose call the character directly. The tests rely on
// the fixture's hero, camera and engine, so a hero is spawned before its state is read, and
// settled first where standing on the ground matters. Vectors are compared component by component,
// with the tolerance given by the caller.
static void expectNear(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(HeroTest, FirstFrameFreezesTheBodyKeepsFlightOffAndTakesTheStandingShape) {
    spawnHero();
    EXPECT_EQ(heroBody->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(flight->enabled());
    EXPECT_EQ(character->hcc.get(), flight);
    // The crouch test expects this height back after standing up, and the jump test expects the
    // 0.5 below as the full ray length, so a change here has to be made there too.
    EXPECT_FLOAT_EQ(character->m_CapsuleHeight, 1.8f);
    EXPECT_FLOAT_EQ(character->m_OrigGroundCheckDistance, 0.5f);
    EXPECT_EQ(control->m_Character.get(), character);
    EXPECT_EQ(control->m_Cam.get(), camera);
    // True although the flight component is disabled, so this flag alone does not mean that the
    // hero is in the air.
    EXPECT_TRUE(character->flyingFlag);
    ASSERT_NE(character->flightObject(), nullptr);
    EXPECT_FALSE(character->flightObject()->activeSelf());
    // The mission triggers' guide marker: child 8, its child 6, that one's child 0.
    Transform* guide = hero->transform().child(8)->child(6);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->child(0), nullptr);
    EXPECT_EQ(guide->child(0)->object().name(), "GuideMarker");
}

TEST_F(HeroTest, InputIsTakenRelativeToTheCameraOnTheGroundPlane) {
    struct Case {
        const char* label;
        float camYaw, camPitch;
        float h, v;
        bool shift;
        Vec3 expected;
    };
    // Flattening must not shorten the stick: at a pitch of 40 a forward vector that is not
    // normalised again would give cos 40 = 0.77 instead of 1. Diagonal input keeps both parts, so
    // back-left has a length of about 1.41.
    const Case cases[] = {
        {"forward, camera north", 0, 0, 0, 1, false, {0, 0, 1}},
        {"forward walking (Shift)", 0, 0, 0, 1, true, {0, 0, 0.5f}},
        {"forward, camera looking down", 0, 40, 0, 1, false, {0, 0, 1}},
        {"forward, camera east", 90, 0, 0, 1, false, {1, 0, 0}},
        {"right, camera east", 90, 0, 1, 0, false, {0, 0, -1}},
        {"back-left, camera north", 0, 0, -1, -1, false, {-1, 0, -1}},
    };
    spawnHero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        aimCamera(c.camYaw, c.camPitch);
        holdAxes(c.h, c.v);
        // Written in both directions because the cases share one hero and one input state: Shift,
        // held in the second case, has to be up again for the third.
        engine.input().setKey(Key::LeftShift, c.shift);
        step(2);
        expectNear(control->m_Move, c.expected, 1e-4f);
    }
}

TEST_F(HeroTest, WithoutACameraItWarnsAndUsesTheWorldAxes) {
    camera->setActive(false);
    spawnHero();
    EXPECT_TRUE(log.contains("no main camera"));
    holdAxes(1, 0);
    step(2);
    expectNear(control->m_Move, {1, 0, 0}, 1e-5f);
}

TEST_F(HeroTest, RootMotionWalksTheHeroWhereTheCameraLooks) {
    spawnHero();
    settle();
    ASSERT_TRUE(character->m_IsGrounded);
    aimCamera(90);  // the stick's forward is east (+x)
    holdAxes(0, 1);
    runFor(3);
    // Turned to face east, and running at the run cycle's pace (2.64 m per 0.66 s).
    EXPECT_NEAR(deltaAngle(yaw(), 90), 0, 5);
    // Three seconds at full pace would cover 12 m; the lower bound leaves room for the turn and
    // the speeding up.
    EXPECT_GT(hero->transform().position().x, 6);
    // The factor {1, 0, 1} drops the vertical part, so that falling or settling does not count as
    // pace. 2.64 / 0.66 gives the 4 m/s.
    EXPECT_NEAR(glm::length(heroBody->velocity() * Vec3{1, 0, 1}), 4, 0.6f);
    EXPECT_NEAR(heroAnimator->getFloat("Forward"), 1, 0.05f);
    EXPECT_TRUE(heroAnimator->getBool("OnGround"));
    // Half the stick walks: the blend tree's walk at Forward 0.5 (1.4 m/s).
    holdAxes(0, 0.5f);
    runFor(2);
    EXPECT_NEAR(glm::length(heroBody->velocity() * Vec3{1, 0, 1}), 1.4f, 0.4f);
    // Releasing stops the hero where it is.
    holdAxes(0, 0);
    runFor(1.5f);
    EXPECT_LT(glm::length(heroBody->velocity()), 0.1f);
}

TEST_F(HeroTest, JumpRisesWithAShortRayAndLandsWithTheFullOne) {
    spawnHero();
    settle();
    engine.input().setKey(Key::Space, true);
    step();
    engine.input().setKey(Key::Space, false);
    step(2);
    EXPECT_FALSE(character->m_IsGrounded);
    EXPECT_GT(heroBody->velocity().y, 10);
    // With the full ray the ground just left would still be in reach in the first frames and would
    // end the jump at once.
    EXPECT_FLOAT_EQ(character->m_GroundCheckDistance, 0.01f);
    // Extra gravity: twice the world's pull while airborne.
    float apexTime = 0;
    // The limit of 3 s lets the test fail at the apex check instead of hanging if the hero never
    // turns back down.
    while (heroBody->velocity().y > 0 && apexTime < 3) {
        step();
        apexTime += kFrame;
    }
    // 12 / 19.62 is 0.61 s. Under the plain world gravity the apex would come after 1.22 s, far
    // outside the tolerance.
    EXPECT_NEAR(apexTime, 12 / (2 * 9.81f), 0.08f);
    step(3);
    EXPECT_FLOAT_EQ(character->m_GroundCheckDistance, 0.5f);
    runFor(1.5f);
    EXPECT_TRUE(character->m_IsGrounded);
    EXPECT_NEAR(hero->transform().position().y, 0, 0.05f);
}

TEST_F(HeroTest, JumpIsRefusedWhileCrouchingOrOutsideTheGroundedState) {
    struct Case {
        const char* label;
        bool crouch;
        const char* state;
    };
    for (const Case& c : {Case{"crouching", true, "Grounded"}, Case{"dragging a body", false, "Drag"}}) {
        SCOPED_TRACE(c.label);
        spawnHero({0, 0, 0});
        settle();
        // The first case stays in Grounded, so the crouch flag alone must block the jump; in the
        // second the state alone must do it.
        heroAnimator->play(c.state);
        // No frame runs after this call, so the velocity checked below is what the call itself
        // left. A jump would leave about 12.
        character->Move({0, 0, 0}, c.crouch, true);
        EXPECT_TRUE(character->m_IsGrounded);
        EXPECT_LT(heroBody->velocity().y, 0.5f);
        hero->setActive(false);  // out of the next case's way
    }
}

TEST_F(HeroTest, ALowCeilingKeepsTheHeroCrouchedAfterTheKeyIsReleased) {
    spawnHero();
    settle();
    CapsuleCollider* capsule = hero->getComponent<CapsuleCollider>();
    engine.input().setKey(Key::C, true);
    runFor(0.2f);
    EXPECT_TRUE(character->m_Crouching);
    EXPECT_FLOAT_EQ(capsule->height, 0.9f);
    // The centre stays at half the height to keep the capsule's bottom at the feet. Shrunk about
    // the old centre of 0.9, it would hang between 0.45 and 1.35.
    EXPECT_FLOAT_EQ(capsule->center.y, 0.45f);
    // A slab at 1.3 m: room for the crouched hero, not for the standing one.
    SceneObject& ceiling = make("Ceiling");
    ceiling.transform().setPosition({0, 1.4f, 0});
    ceiling.addComponent<BoxCollider>()->size = {3, 0.2f, 3};
    engine.input().setKey(Key::C, false);
    runFor(0.5f);
    EXPECT_TRUE(character->m_Crouching);
    EXPECT_FLOAT_EQ(capsule->height, 0.9f);
    // No key changes here: taking the slab away must be enough, so the headroom has to be tested
    // again while the hero is held down.
    ceiling.setActive(false);
    runFor(0.2f);
    EXPECT_FALSE(character->m_Crouching);
    EXPECT_FLOAT_EQ(capsule->height, 1.8f);
    EXPECT_FLOAT_EQ(capsule->center.y, 0.9f);
}

TEST_F(HeroTest, ContactsLogTheGroundFlagAndPlayTheLandingSound) {
    // A fall of 1.5 m takes at most 0.55 s, so the landing is well inside the second that follows.
    spawnHero({0, 1.5f, 0});
    runFor(1);
    EXPECT_TRUE(character->IsOnGround);
    EXPECT_TRUE(log.contains("What is on grund flag: True"));
    const auto played = soundsPlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), "land"), played.end());
}

TEST_F(HeroTest, DraggingABodyHoldsTheDragPoseForThreeSeconds) {
    spawnHero();
    character->dragBody();
    step();
    EXPECT_TRUE(heroAnimator->getBool("fetchBody"));
    // One frame and 2.9 s end just short of three seconds, and the next 0.2 s pass them.
    runFor(2.9f);
    EXPECT_TRUE(heroAnimator->getBool("fetchBody"));
    runFor(0.2f);
    EXPECT_FALSE(heroAnimator->getBool("fetchBody"));
}

}  // namespace
}  // namespace mischief::test
