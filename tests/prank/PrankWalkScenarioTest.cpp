// End to end, headless: the humanoid player walks with the touch joystick to the bat, picks it up
// with the pick-up button, walks into the start zone and presses start. Checked through the trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "HeadlessRun.h"
#include "app/Bootstrap.h"
#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "app/ScenarioScript.h"
#include "app/TraceWriter.h"
#include "core/Engine.h"
#include "core/Layers.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "prank/GameController.h"
#include "prank/LevelStartHandler.h"

namespace mischief {
namespace {

namespace fs = std::filesystem;

class PrankWalkScenario : public test::GameFixture {
  protected:
    void addServices() override {
        useShippedAssets();
        GameFixture::addServices();
    }
    void SetUp() override {
        GameFixture::SetUp();
        // The scene lives with the test data but uses the shipped prefabs, animators and sounds.
        const fs::path scene = fs::path(MISCHIEF_TEST_DATA) / "prank" / "scenes" / "PrankWalk.json";
        engine.scenes().setBuildList({{"PrankWalk", fs::relative(scene, MISCHIEF_ASSETS).string()}});
        engine.prefs().setInt(PrefKeys::SelectedLevel, 0);
    }

    std::vector<nlohmann::json> play(const std::string& scriptText, float seconds) {
        return test::playHeadless(engine, scriptText, seconds, ::testing::TempDir() + "/prank_walk_" + std::to_string(::getpid()) + ".jsonl", 0);
    }
};

// Joystick at screen (190, 180); a finger 100 px above its centre is full forward.
constexpr const char* kScript = R"([
    {"at": 0.2, "do": "click", "path": "Canvas/SkipButton"},
    {"at": 0.5, "do": "touch", "x": 190, "y": 280, "phase": "began"},
    {"at": 1.7, "do": "touch", "x": 190, "y": 280, "phase": "ended"},
    {"at": 1.9, "do": "click", "path": "Canvas/PickUpButton"},
    {"at": 2.1, "do": "touch", "x": 190, "y": 280, "phase": "began"},
    {"at": 3.4, "do": "touch", "x": 190, "y": 280, "phase": "ended"},
    {"at": 3.7, "do": "click", "path": "Canvas/StartButton"},
    {"at": 4.3, "do": "quit"}
])";

TEST_F(PrankWalkScenario, WalkToTheItemPickItUpWalkIntoTheZoneAndStart) {
    const auto lines = play(kScript, 6);
    auto firstTime = [&](const std::string& ev, const std::string& key, const std::string& value,
                         bool active = true) -> double {
        for (const auto& l : lines)
            if (l["ev"] == ev && l.value(key, "") == value && (ev != "active" || l["value"] == active))
                return l["t"].get<double>();
        return -1;
    };
    std::vector<std::string> problems;
    for (const auto& l : lines)
        if (l["ev"] == "log" && l["level"] != "info") problems.push_back(l["msg"].get<std::string>());
    EXPECT_TRUE(problems.empty()) << problems.front();

    // Walking with the joystick brings the player into the item's trigger: its prompt shows.
    const double prompt = firstTime("active", "path", "Canvas/PickUpButton");
    EXPECT_GT(prompt, 0.5);
    // The pick-up button plays the pick-up sound from the hub's sound manager and hands over the bat.
    double pickup = -1;
    for (const auto& l : lines)
        if (l["ev"] == "sound" && l["clip"] == "pickup" && l["path"] == "Hub") pickup = l["t"].get<double>();
    EXPECT_GT(pickup, prompt);
    EXPECT_GT(firstTime("active", "path", "Player/Props/Bat"), 0);
    // Walking on reaches the start zone, whose prompt is the start button.
    const double zone = firstTime("active", "path", "Canvas/StartButton");
    EXPECT_GT(zone, pickup);
    // Start: the level's objects show (all but the last), the prank camera takes over.
    for (const char* shown : {"Level0/PrankSet", "Level0/Opponent", "Level0/Meter", "Level0/Extra"})
        EXPECT_GT(firstTime("active", "path", shown), zone) << shown;
    EXPECT_LT(firstTime("active", "path", "Level0/Last"), 0);
    EXPECT_GT(firstTime("active", "path", "Level0/PrankCam"), zone);
    EXPECT_GT(firstTime("active", "path", "PlayerCam", false), zone);
    EXPECT_GT(firstTime("active", "path", "Canvas/Joystick", false), zone);

    LevelStartHandler* handler = GameController::instance()->currentHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->startLevel);
    const Vec3 at = engine.find("Player")->transform().position();
    EXPECT_NEAR(at.z, 13, 0.2f) << "placed at the prank spot";
}

}  // namespace
}  // namespace mischief
