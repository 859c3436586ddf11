// The shipped framework scenes: they load cleanly, run without complaint, and a player can go from
// the first frame through the menus into the prank scene and back to the start menu.
#include <fstream>
#include <nlohmann/json.hpp>

#include "FrameworkFixture.h"
#include "HeadlessRun.h"
#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "app/ScenarioScript.h"
#include "app/TraceWriter.h"
#include "core/Scene.h"
#include "core/SceneLoader.h"
#include "framework/screens/GamePlaySceneBackHandler.h"

namespace mischief::test {
namespace {

using ShippedScenes = FrameworkTest;

const char* const kFrameworkScenes[] = {"Splash",         "MainMenu",        "loading",
                                        "LevelSelection", "CutScene",        "startMenu",
                                        "Store",          "ProductPurchase", "AdsTestScene"};

TEST_F(ShippedScenes, BuildListStartsWithTheFrameworkFlow) {
    const auto& build = engine.scenes().buildList();
    ASSERT_GE(build.size(), 10u);
    EXPECT_EQ(build[0].name, "Splash");
    EXPECT_EQ(build[1].name, "MainMenu");  // the music object lives in scenes 0 and 1
    for (const char* name : kFrameworkScenes) EXPECT_GE(engine.scenes().buildIndexOf(name), 0) << name;
    EXPECT_GE(engine.scenes().buildIndexOf("GamePlay"), 0);
}

TEST_F(ShippedScenes, EveryBuildListSceneAndPrefabValidatesAndRunsWithoutWarnings) {
    EXPECT_EQ(engine.loader().validateAll(), std::vector<std::string>{});
    engine.prefs().setString("VAROSceneToLoadName", "startMenu");  // where the loading scene goes
    for (const BuildEntry& entry : engine.scenes().buildList()) {
        SCOPED_TRACE(entry.name);
        log.clear();
        load(entry.name);
        runFor(0.5f);
        for (const auto& l : log.lines()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
    }
}

struct TraceLine {
    double t;
    std::string ev;
    nlohmann::json body;
};

class FirstFrameToPlay : public FrameworkTest {
  protected:
    std::vector<TraceLine> play(const std::string& script, float seconds) {
        std::filesystem::create_directories(dataDir);
        std::vector<TraceLine> lines;
        for (auto& j : playHeadless(engine, script, seconds, (dataDir / "trace.jsonl").string(), 0))
            lines.push_back({j["ut"].get<double>(), j["ev"].get<std::string>(), j});
        return lines;
    }
    static std::vector<std::string> scenesOf(const std::vector<TraceLine>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.ev == "scene") out.push_back(l.body["name"].get<std::string>());
        return out;
    }
};

TEST_F(FirstFrameToPlay, SplashToPrankLevelZeroAndBackToTheStartMenu) {
    // As a first-time player: close the what's-new and privacy dialogs, claim the first daily reward,
    // play, close the advert, dismiss the help, pick level 1 (number 0), watch the cut scene, then
    // leave the prank through its pause menu.
    const auto lines = play(R"([
        {"at": 2.2, "do": "click", "path": "InformationDialogue(Clone)/Card/First"},
        {"at": 2.4, "do": "click", "path": "PrivacyDialogue(Clone)/Card/First"},
        {"at": 2.6, "do": "click", "path": "DailyRewardDialogue(Clone)/Card/Claim"},
        {"at": 2.8, "do": "click", "path": "Canvas/Buttons/Start"},
        {"at": 4.6, "do": "click", "path": "AdInitializer/TestAds/Interstitial/Close"},
        {"at": 4.9, "do": "click", "path": "Canvas/FirstTimeHelp/Card/GotIt"},
        {"at": 5.2, "do": "click", "path": "Canvas/SimpleButtons/Level1"},
        {"at": 10.0, "do": "click", "path": "Canvas/PauseButton"},
        {"at": 10.5, "do": "click", "path": "Canvas/PauseMenu/Panel/MenuButton"}
    ])",
                            11.5f);
    for (const auto& l : lines)
        if (l.ev == "log") {
            EXPECT_NE(l.body.value("level", std::string()), "error") << l.body.dump();
        }
    EXPECT_EQ(scenesOf(lines), (std::vector<std::string>{"Splash", "MainMenu", "loading", "LevelSelection",
                                                         "CutScene", "GamePlay", "startMenu"}));
    EXPECT_EQ(engine.prefs().getInt("SelectedLevel"), 0);
    EXPECT_EQ(engine.prefs().getInt("UnlockedLevelsCount"), 1);
    EXPECT_EQ(engine.prefs().getString("VAROSceneToLoadName"), "LevelSelection");
    EXPECT_EQ(sceneName(), "startMenu");

    // The prank's menu left the game paused; the hub runs at full speed, and its prank levels go
    // back through the loading scene to the selection.
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
    click("Canvas/Modes/PrankCard/Play");
    runFor(1.5f);
    EXPECT_EQ(sceneName(), "LevelSelection");
}

TEST_F(FirstFrameToPlay, BackKeyLeavesGameplayThroughTheExitDialog) {
    engine.prefs().setInt("SelectedLevel", 0);
    load("GamePlay");
    bool handled = false;
    engine.forEachObject(
        true, [&](SceneObject& o) { handled |= o.getComponent<GamePlaySceneBackHandler>() != nullptr; });
    ASSERT_TRUE(handled) << "GamePlay's back key must open the exit dialog";
    pressBack();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.01f);
    click("GameplayExitDialogue(Clone)/Card/Yes");
    runFor(1.5f);
    EXPECT_EQ(sceneName(), "startMenu");
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
}

}  // namespace
}  // namespace mischief::test
