// The shipped swimming levels and checkpoint course played from the start menu through the UI, as
// a player taps: the fish level selection into "Gameplay", prey eaten to the gift and complete
// screens, next level, a starving fish to the failed screen and out again; the vehicle selection
// into "levels" and every gate in order to the finish.
#include <gtest/gtest.h>

#include <functional>

#include "framework/FrameworkFixture.h"
#include "framework/screens/GamePlaySceneBackHandler.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "player/flight/HelicopterController.h"
#include "player/course/Checkpoint.h"
#include "player/course/CheckpointController.h"
#include "player/course/CourseRun.h"
#include "player/course/LookAtTargetController.h"
#include "player/fish/FishLevel.h"
#include "player/fish/FishPrey.h"
#include "player/fish/FishSimulator.h"

namespace mischief::test {
namespace {

class PlayRuns : public FrameworkTest {
  protected:
    // Steps until `done` holds, at most `seconds` of frames; true when it did.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frameTime); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    bool reach(const std::string& scene) {
        return runUntil([&] { return sceneName() == scene; }, 15);
    }
    bool shownAt(const std::string& path) {
        SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }
};

TEST_F(PlayRuns, FishBayFromTheStartMenuToCompleteNextAndAStarvedFail) {
    engine.prefs().setInt("UnlockedLevelsCount", 1);  // the prank levels' own count
    load("startMenu");
    click("Canvas/Modes/FishCard/Play");
    ASSERT_TRUE(reach("FishSelection"));
    click("Canvas/Cards/Level2");  // locked: nothing opens
    step(5);
    EXPECT_EQ(sceneName(), "FishSelection");
    click("Canvas/Cards/Level1");
    ASSERT_TRUE(reach("Gameplay"));
    step(2);

    auto* level = engine.findObjectOfType<FishLevel>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Level, 0);
    FishSimulator& fish = *level->Fish;
    EXPECT_FALSE(find("Levels/SwimLevel2"));  // only the selected level stays
    // Swim the fish onto each prey in turn; each is held 2 s before the next can be taken.
    for (int eaten = 0; eaten < 3; ++eaten) {
        FishPrey* prey = nullptr;
        for (FishPrey* p : engine.findObjectsOfType<FishPrey>())
            if (!p->Caught) prey = p;
        ASSERT_NE(prey, nullptr);
        fish.rigid->setPosition(prey->transform().position());
        fish.transform().setPosition(prey->transform().position());
        ASSERT_TRUE(runUntil([&] { return level->Eaten == eaten + 1; }, 1)) << eaten;
        runFor(2.1f);
    }
    EXPECT_TRUE(level->Finished);
    EXPECT_EQ(countLog("Swim level complete"), 1);
    EXPECT_EQ(engine.prefs().getInt("FishUnlockedLevels"), 2);
    ASSERT_TRUE(shownAt("Canvas/GiftCardScreen"));
    click("Canvas/GiftCardScreen/Cards/Card1");
    ASSERT_TRUE(runUntil([&] { return shownAt("Canvas/GiftCardScreen/DoneButton"); }, 5));
    click("Canvas/GiftCardScreen/DoneButton");
    ASSERT_TRUE(shownAt("Canvas/GameCompleteScreen"));
    step();
    EXPECT_EQ(engine.prefs().getInt("UnlockedLevelsCount"), 1);  // a swimming level opens no prank level
    click("Canvas/GameCompleteScreen/Buttons/Next");
    ASSERT_TRUE(runUntil([&] { return sceneName() == "Gameplay" && engine.findObjectOfType<FishLevel>(); }, 15));
    step(2);
    level = engine.findObjectOfType<FishLevel>();
    EXPECT_EQ(level->Level, 1);

    // Nothing eaten: the fish starves at its level's rate and the failed screen comes up.
    const float rate = level->Levels[1].StarvingSpeed;
    runFor(100 / rate - 1);
    EXPECT_FALSE(shownAt("Canvas/GameFailScreen"));
    runFor(1.5f);
    EXPECT_TRUE(shownAt("Canvas/GameFailScreen"));
    EXPECT_EQ(countLog("The fish starved"), 1);
    EXPECT_LT(engine.time().timeScale(), 0.05f);
    click("Canvas/GameFailScreen/Buttons/Home");
    ASSERT_TRUE(reach("FishSelection"));
    EXPECT_EQ(engine.time().timeScale(), 1);
}

TEST_F(PlayRuns, PauseHoldsTheFishAndResumeLetsItSwim) {
    engine.prefs().setInt("SelectedLevel", 0);
    load("Gameplay");
    click("Canvas/PauseButton");
    EXPECT_TRUE(shownAt("Canvas/PauseScreen"));
    EXPECT_LT(engine.time().timeScale(), 0.05f);
    click("Canvas/PauseScreen/Buttons/Resume");
    EXPECT_FALSE(shownAt("Canvas/PauseScreen"));
    auto* fish = engine.findObjectOfType<FishSimulator>();
    ASSERT_NE(fish, nullptr);
    engine.input().setKey(Key::Up, true);
    runFor(1);
    EXPECT_NEAR(fish->CurrentVelocity, 5, 0.1f);
    click("Canvas/PauseButton");
    click("Canvas/PauseScreen/Buttons/Restart");
    ASSERT_TRUE(reach("Gameplay"));
    step(2);
    pressBack();  // the back key asks before leaving the level
    auto* back = engine.findObjectOfType<GamePlaySceneBackHandler>();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->ExitDialogueInstance);
}

TEST_F(PlayRuns, TheFishDivesFromTheSurfaceAndStaysUnderWhenItLeavesTheSurfaceLayer) {
    engine.prefs().setInt("SelectedLevel", 0);
    load("Gameplay");
    auto* fish = engine.findObjectOfType<FishSimulator>();
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->CurrentState, FishState::WaterSurface);
    EXPECT_TRUE(fish->rigid->useGravity);
    engine.input().setKey(Key::Up, true);
    engine.input().setKey(Key::S, true);
    runFor(0.3f);
    engine.input().setKey(Key::S, false);
    EXPECT_EQ(fish->CurrentState, FishState::UnderWater);
    EXPECT_FALSE(fish->rigid->useGravity);
    runFor(2);  // nose down at full speed: well below the surface layer now
    EXPECT_LT(fish->transform().position().y, -2.5f);
    EXPECT_EQ(fish->CurrentState, FishState::UnderWater);
    // Nose up again and back through the surface layer: at the surface, under gravity.
    engine.input().setKey(Key::W, true);
    ASSERT_TRUE(runUntil([&] { return fish->CurrentState == FishState::WaterSurface; }, 4));
    engine.input().setKey(Key::W, false);
    engine.input().setKey(Key::Up, false);
    EXPECT_TRUE(fish->rigid->useGravity);
}

TEST_F(PlayRuns, VehicleSelectionIntoTheCourseAndEveryGateInOrder) {
    load("startMenu");
    click("Canvas/Modes/CourseCard/Play");
    ASSERT_TRUE(reach("StartMenu"));
    click("Canvas/Right");
    EXPECT_TRUE(shownAt("Showroom/Jets/Jet1"));
    EXPECT_FALSE(shownAt("Showroom/Jets/Jet0"));
    click("Canvas/Descriptions/Description1/Choose");
    EXPECT_EQ(engine.prefs().getInt("selectedJET"), 1);
    ASSERT_TRUE(reach("levels"));
    step(2);
    EXPECT_TRUE(find("Vehicles/Vehicle1"));
    EXPECT_FALSE(find("Vehicles/Vehicle0"));
    EXPECT_TRUE(find("Vehicles/Vehicle1/Arrow"));  // the arrow rides along

    auto* course = engine.findObjectOfType<CheckpointController>();
    ASSERT_NE(course, nullptr);
    Rigidbody& heli = *find("Vehicles/Vehicle1")->getComponent<Rigidbody>();
    const int gates = static_cast<int>(course->CheckpointsList.size());
    auto flyThrough = [&](int i) {
        const Vec3 at = course->CheckpointsList[i]->transform().position();
        heli.setPosition(at);
        heli.transform().setPosition(at);
        step(3);
        heli.setPosition({0, 30, 0});
        heli.transform().setPosition({0, 30, 0});
        step(3);
    };
    flyThrough(2);  // out of turn: nothing
    EXPECT_EQ(course->CheckpointId, 0);
    for (int i = 0; i < gates; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(course->CheckpointsList[i]->object().activeSelf());
        flyThrough(i);
        EXPECT_EQ(course->CheckpointId, i + 1);
    }
    EXPECT_TRUE(shownAt("Canvas/CompleteMenu"));
    ASSERT_TRUE(course->Arrow);
    EXPECT_FALSE(course->Arrow->object().activeSelf());
    EXPECT_EQ(countLog("Course complete"), 1);
    click("Canvas/CompleteMenu/Buttons/Hangar");
    ASSERT_TRUE(reach("StartMenu"));
    click("Canvas/BackButton");
    ASSERT_TRUE(reach("startMenu"));
}

}  // namespace
}  // namespace mischief::test

namespace mischief::test {
namespace {

TEST_F(PlayRuns, TheFirstGateIsFlownWithTheEngineAndForwardHeld) {
    engine.prefs().setInt("selectedJET", 0);
    load("levels");
    step(2);
    auto* course = engine.findObjectOfType<CheckpointController>();
    ASSERT_NE(course, nullptr);
    auto* heli = find("Vehicles/Vehicle0")->getComponent<HelicopterController>();
    // A finger on UP for three seconds: full engine, lifting off.
    const Vec2 up = at("HeroControls/SpeedUp").getComponent<RectTransform>()->screenCenter();
    engine.input().touchEvent(1, up, TouchPhase::Began);
    runFor(3);
    engine.input().touchEvent(1, up, TouchPhase::Ended);
    step();
    EXPECT_FLOAT_EQ(heli->EngineForce(), 15);
    // Forward on the keyboard (the knob follows W) until the gate ahead is passed.
    engine.input().setKey(Key::W, true);
    const bool passed = runUntil([&] { return course->CheckpointId >= 1; }, 30);
    engine.input().setKey(Key::W, false);
    const Vec3 p = heli->object().transform().position();
    EXPECT_TRUE(passed) << "helicopter at " << p.x << ", " << p.y << ", " << p.z;
}

}  // namespace
}  // namespace mischief::test
