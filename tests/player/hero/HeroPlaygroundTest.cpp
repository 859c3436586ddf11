// End to end on the shipped playground, through the real on-screen controls as a finger uses
// them: walk with the knob, tap TAKE OFF, hold UP to climb, fly forward, tap LAND.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Layers.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "player/flight/HelicopterController.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief::test {
namespace {

class HeroPlayground : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        registerAllTypes(TypeRegistry::global());
        engine.makeCurrent();
        Options options;
        options.headless = true;
        configureEngine(engine, options, MISCHIEF_ASSETS);
        installServices(engine, true);
        engine.scenes().loadScene("HeroPlayground");
        runFor(0.5f);
        hero = engine.find("Hero");
        ASSERT_NE(hero, nullptr);
        character = hero->getComponent<ThirdPersonCharacter>();
        flight = hero->getComponent<HelicopterController>();
        body = hero->getComponent<Rigidbody>();
    }
    void runFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
    }
    Vec2 centreOf(const char* path) {
        SceneObject* o = engine.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<RectTransform>()->screenCenter() : Vec2{0, 0};
    }
    void fingerDown(int finger, Vec2 at) { engine.input().touchEvent(finger, at, TouchPhase::Began); }
    void fingerMove(int finger, Vec2 at) { engine.input().touchEvent(finger, at, TouchPhase::Moved); }
    void fingerUp(int finger, Vec2 at) { engine.input().touchEvent(finger, at, TouchPhase::Ended); }
    void tap(const char* path) {
        const Vec2 at = centreOf(path);
        fingerDown(9, at);
        engine.frame(kFrame);
        fingerUp(9, at);
        engine.frame(kFrame);
    }

    Engine engine;
    SceneObject* hero = nullptr;
    ThirdPersonCharacter* character = nullptr;
    HelicopterController* flight = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(HeroPlayground, WalkTakeOffClimbFlyAndLandWithTheOnScreenControls) {
    // Walk: the knob pushed up walks the hero away from the camera.
    const Vec2 knob = centreOf("HeroControls/Stick/Knob");
    const Vec3 start = hero->transform().position();
    fingerDown(1, knob);
    engine.frame(kFrame);
    fingerMove(1, knob + Vec2{0, 80});
    runFor(2);
    fingerUp(1, knob + Vec2{0, 80});
    runFor(0.5f);
    EXPECT_GT(hero->transform().position().z - start.z, 3);

    tap("HeroControls/WalkControls/TakeOff");
    ASSERT_FALSE(character->flyingFlag);
    ASSERT_NE(engine.find("HeroControls/SpeedUp"), nullptr);

    // Hold UP for four seconds: full engine, and climbing.
    const Vec2 up = centreOf("HeroControls/SpeedUp");
    fingerDown(2, up);
    runFor(4);
    EXPECT_FLOAT_EQ(flight->EngineForce(), 15);
    EXPECT_GT(hero->transform().position().y, 3);
    fingerUp(2, up);
    runFor(6);
    EXPECT_FLOAT_EQ(flight->EngineForce(), 15);  // held where the button left it
    const float cruise = hero->transform().position().y;
    EXPECT_GT(cruise, 12);

    // Fly: the knob forward pushes the hero along its heading while it keeps height.
    const Vec3 before = hero->transform().position();
    fingerDown(1, knob);
    engine.frame(kFrame);
    fingerMove(1, knob + Vec2{0, 80});
    runFor(1.5f);
    EXPECT_GT(flight->hMove.y, 0.6f);
    fingerUp(1, knob + Vec2{0, 80});
    runFor(0.5f);
    EXPECT_GT(glm::length((hero->transform().position() - before) * Vec3{1, 0, 1}), 3);

    tap("HeroControls/FlightControls/Land");
    EXPECT_TRUE(character->flyingFlag);
    EXPECT_FLOAT_EQ(flight->EngineForce(), 0);
    runFor(4);
    // Landed and standing still: grounded again (a body at rest must find the ground).
    EXPECT_TRUE(character->m_IsGrounded);
    EXPECT_NEAR(body->velocity().y, 0, 1e-3f);
    fingerDown(1, knob);
    engine.frame(kFrame);
    fingerMove(1, knob + Vec2{0, 80});
    runFor(1);
    fingerUp(1, knob + Vec2{0, 80});
    EXPECT_GT(glm::length(body->velocity() * Vec3{1, 0, 1}), 1);  // and walks on
    ASSERT_NE(engine.find("HeroControls/WalkControls/TakeOff"), nullptr);
}

}  // namespace
}  // namespace mischief::test
