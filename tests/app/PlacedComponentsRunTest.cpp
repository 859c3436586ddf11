// Headless runs of the shipped game, played as a person would, through the places where the
// garage, its loading screens, the park of the first prank and the mission pause menu put their
// components to work. The trace shows what each one did; the state left at the end shows the rest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "core/Engine.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "framework/base/PrefKeys.h"
#include "platform/render/Renderer.h"

namespace mischief::test {
namespace {

using nlohmann::json;

class PlacedComponentsRun : public ::testing::Test {
  protected:
    std::unique_ptr<Engine> engine = gameEngine(Options{});

    void SetUp() override {
        // A returning player: the first-launch dialogs were answered on an earlier run.
        engine->prefs().setInt(PrefKeys::PrivacyPolicy, 1);
        engine->prefs().setInt(std::string(PrefKeys::InformationVersion) + "1", 1);
    }

    // A new run of the game, as when the player closes it and starts it again.
    void restart() {
        engine.reset();
        engine = gameEngine(Options{});
        SetUp();
    }
    std::vector<json> play(const std::string& scene, const std::string& script, float seconds) {
        const int index = engine->scenes().buildIndexOf(scene);
        EXPECT_GE(index, 0) << scene;
        lines = playHeadless(*engine, script, seconds, ::testing::TempDir() + "/placed_components_" + std::to_string(::getpid()) + ".jsonl", index);
        for (const auto& l : lines) {
            if (l["ev"] == "log") {
                EXPECT_EQ(l["level"], "info") << l["msg"];
            }
        }
        return lines;
    }
    std::vector<std::string> scenes() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l["ev"] == "scene") out.push_back(l["name"]);
        return out;
    }
    std::vector<std::string> texts(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l["ev"] == "text" && l["path"] == path) out.push_back(l["value"]);
        return out;
    }
    // When `path` was first shown (or hidden), or -1.
    double activeAt(const std::string& path, bool value = true) const {
        for (const auto& l : lines)
            if (l["ev"] == "active" && l["path"] == path && l["value"] == value) return l["t"];
        return -1;
    }
    SceneObject* at(const std::string& path) const { return engine->activeScene().find(path); }
    static float yawOf(const SceneObject& o) { return std::remainder(o.transform().eulerAngles().y, 360.f); }

    std::vector<json> lines;
};

// Screen drags: across the middle of the 1280x720 screen, away from every button.
constexpr const char* kOrbitDrag = R"(
    {"at": 2.0, "do": "touch", "phase": "began", "x": 900, "y": 400},
    {"at": 2.1, "do": "touch", "phase": "moved", "x": 700, "y": 380},
    {"at": 2.2, "do": "touch", "phase": "moved", "x": 500, "y": 380},
    {"at": 2.3, "do": "touch", "phase": "ended", "x": 500, "y": 380},)";

TEST_F(PlacedComponentsRun, MainMenuToTheGarageTurnTheViewSitInAndLookAround) {
    const std::string script = std::string(R"([
        {"at": 0.6, "do": "click", "path": "DailyRewardDialogue(Clone)/Card/Claim"},
        {"at": 1.0, "do": "click", "path": "Canvas/Buttons/Garage"},)") +
                               kOrbitDrag + R"(
        {"at": 2.6, "do": "click", "path": "Canvas/Arrows/Right"},
        {"at": 3.0, "do": "click", "path": "Canvas/Inside"},
        {"at": 3.4, "do": "touch", "phase": "began", "x": 600, "y": 400},
        {"at": 3.5, "do": "touch", "phase": "moved", "x": 750, "y": 330},
        {"at": 3.6, "do": "touch", "phase": "moved", "x": 900, "y": 300},
        {"at": 3.7, "do": "touch", "phase": "ended", "x": 900, "y": 300}
    ])";
    play("MainMenu", script, 4.2f);

    // The loading bar screen came between the menu and the garage, its label counting up.
    EXPECT_EQ(scenes(), (std::vector<std::string>{"MainMenu", "GarageLoading", "Garage"}));
    const auto percent = texts("Canvas/Percent");
    ASSERT_FALSE(percent.empty()) << "the bar's label shows the progress";
    EXPECT_EQ(percent.back(), "100%");
    EXPECT_GT(activeAt("Canvas/Bar"), 0) << "the bar shows once loading starts";

    // The vehicle selection went on to the van; the driver's seat camera took over.
    EXPECT_GT(activeAt("Canvas/About1"), 0);
    EXPECT_GT(activeAt("Showroom/Van"), 0);
    EXPECT_GT(activeAt("Showroom/DriverSeat"), 0);
    EXPECT_GT(activeAt("Main Camera", false), 0);

    // The orbit view kept its distance to the turntable while the drag turned it round.
    SceneObject* orbit = at("Main Camera");
    SceneObject* focus = at("Showroom/Focus");
    ASSERT_TRUE(orbit && focus);
    const float distance = glm::distance(orbit->transform().position(), focus->transform().position());
    EXPECT_GT(distance, 3.5f);
    EXPECT_LT(distance, 12.5f);
    const float draggedYaw = yawOf(*orbit);

    // The free look turned the seat's camera, yaw and pitch, from straight ahead.
    SceneObject* seat = at("Showroom/DriverSeat");
    ASSERT_NE(seat, nullptr);
    const Vec3 look = seat->transform().localEulerAngles();
    EXPECT_GT(std::abs(std::remainder(look.y, 360.f)), 5) << "the drag turned the head sideways";
    EXPECT_GT(std::abs(std::remainder(look.x, 360.f)), 2) << "and up or down";

    // The same garage left alone: the orbit view stays where it began.
    restart();
    play("Garage", R"([{"at": 0.1, "do": "click", "path": "Canvas/Arrows/Right"}])", 2.6f);
    ASSERT_NE(at("Main Camera"), nullptr);
    EXPECT_GT(std::abs(std::remainder(yawOf(*at("Main Camera")) - draggedYaw, 360.f)), 15)
        << "the drag orbited the camera round the car";
}

TEST_F(PlacedComponentsRun, GarageToTheMissionsAndBackToTheMainMenu) {
    // Missions: held loading to the selection, the first mission, its pause menu names it.
    play("Garage", R"([
        {"at": 0.5, "do": "click", "path": "Canvas/Missions"},
        {"at": 1.5, "do": "click", "path": "Canvas/Cards/Content/Mission1"},
        {"at": 14.0, "do": "click", "path": "Canvas/PauseButton"}
    ])",
         14.5f);
    EXPECT_EQ(scenes(),
              (std::vector<std::string>{"Garage", "MissionLoading", "MissionSelection", "loading", "Missions"}));
    EXPECT_EQ(texts("Canvas/PauseMenu/Panel/Mission"), std::vector<std::string>{"MISSION 1"});

    // Back: the fading loading screen with the main menu as its fixed target.
    restart();
    engine->prefs().setString(PrefKeys::SceneToLoadName, "Store");  // ignored by the fixed target
    play("Garage", R"([{"at": 0.5, "do": "click", "path": "Canvas/BackButton"}])", 3);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Garage", "MenuLoading", "MainMenu"}));
    EXPECT_FALSE(texts("Canvas/LoadingScreen/Percentage").empty()) << "the loading screen showed progress";
}

TEST_F(PlacedComponentsRun, TheParkOfTheFirstPrankComesToLife) {
    engine->prefs().setInt(PrefKeys::SelectedLevel, 0);
    // Up to the gate, through it onto the bunting's trigger, back into the gateway; at the end a
    // camera right at the player's face.
    play("GamePlay", R"([
        {"at": 0.6, "do": "click", "path": "Canvas/SkipButton"},
        {"at": 1.0, "do": "teleport", "path": "Player", "position": [0, 0.05, -3.4]},
        {"at": 2.0, "do": "teleport", "path": "Player", "position": [0, 0.05, 0.6]},
        {"at": 2.5, "do": "teleport", "path": "Player", "position": [-0.4, 0.05, -2.8]},
        {"at": 8.95, "do": "teleport", "path": "Level0/WalkCamera", "position": [-0.4, 1.65, -3.1]},
        {"at": 8.97, "do": "quit"}
    ])",
         10);
    const std::string park = "Level0/Set/ParkLife/";

    // Walking through the gate hangs the bunting (and its poles), which scares off the pigeons.
    const double bunting = activeAt(park + "Bunting");
    EXPECT_GT(bunting, 2.0);
    EXPECT_EQ(activeAt(park + "BuntingPoles"), bunting);
    EXPECT_EQ(activeAt(park + "Pigeons", false), bunting);
    EXPECT_EQ(at(park + "ThroughGate"), nullptr) << "the trigger goes once used";
    // The ducks, hidden at the start, come out three seconds in; with the bunting up, the fountain.
    EXPECT_LT(activeAt(park + "Ducks", false), 0.1);
    EXPECT_NEAR(activeAt(park + "Ducks"), 3.0, 0.1);
    EXPECT_NEAR(activeAt(park + "FountainSpray"), 3.0, 0.1);
    // The ice-cream man glances aside after four seconds and back two and a half later.
    bool looked = false, back = false;
    for (const auto& l : lines)
        if (l["ev"] == "anim" && l["path"] == park + "IceCreamMan" && l["param"] == "LookLeft") {
            (l["value"] == true ? looked : back) = true;
            if (l["value"] == true) {
                EXPECT_NEAR(l["t"].get<double>(), 4.0, 0.1);
            }
        }
    EXPECT_TRUE(looked && back);
    // The butterfly on the gate post went along with the player who brushed past it.
    SceneObject* butterfly = engine->find("Butterfly");
    ASSERT_NE(butterfly, nullptr);
    ASSERT_NE(butterfly->transform().parent(), nullptr);
    EXPECT_EQ(butterfly->transform().parent()->object().name(), "Player");

    // The gate stands open while the player is in the gateway.
    SceneObject* hinge = at("Level0/Set/ParkGate/LeftLeaf/Hinge");
    ASSERT_NE(hinge, nullptr);
    EXPECT_LT(std::remainder(hinge->transform().localEulerAngles().y, 360.f), -80);
    // The start zone's arrow came down and hovers about a unit above the zone.
    SceneObject* arrow = at("Level0/StartZone/HoverArrow");
    ASSERT_NE(arrow, nullptr);
    const float rise = arrow->transform().position().y - at("Level0/StartZone")->transform().position().y;
    EXPECT_GT(rise, 0.8f);
    EXPECT_LT(rise, 1.4f);
    // The camera at the face faded the head out.
    SceneObject* head = at("Player/Body/Hips/Torso/Head/HeadShape");
    ASSERT_NE(head, nullptr);
    auto* shape = head->getComponent<Renderer>();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(!shape->enabled() || shape->color.a < 1) << "the close camera fades the head";
}

TEST_F(PlacedComponentsRun, ThePrankPauseMenuGoesBackToTheLevelsAtOnce) {
    // The start menu sent the player to the level selection before the prank: that is where LEVELS goes.
    engine->prefs().setInt(PrefKeys::SelectedLevel, 0);
    engine->prefs().setString(PrefKeys::SceneToLoadName, "LevelSelection");
    play("GamePlay", R"([
        {"at": 0.6, "do": "click", "path": "Canvas/SkipButton"},
        {"at": 1.0, "do": "click", "path": "Canvas/PauseButton"},
        {"at": 1.5, "do": "click", "path": "Canvas/PauseMenu/Panel/LevelsButton"}
    ])",
         2.5f);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"GamePlay", "QuickLoading", "LevelSelection"}));
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1) << "the paused prank's time scale is not carried over";
}

}  // namespace
}  // namespace mischief::test
