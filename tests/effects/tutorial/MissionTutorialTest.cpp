// End to end, headless: the shipped scene "Missions" at the first mission on a fresh data folder,
// through the headless driver as `mischief --headless --data-dir DIR --script ...` runs it. The
// tutorial waits for the intro and the objective card, then each tip is answered by playing: the
// stick walks, a thumb on JUMP jumps, TAKE OFF flies. The next run on that folder plays the mission
// without it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "app/Bootstrap.h"
#include "app/Options.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "framework/FrameworkFixture.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;
const std::string kRoot = "MissionLevel0/Tutorial/";
// Each tip, then (but for the last) its word of praise as the step is done.
const std::vector<std::string> kTips = {"Walk", "WalkDone", "Jump", "JumpDone", "TakeOff"};

// The intro skipped at 1 s, the objective put away at 3 s; walking from 4 s, JUMP (bottom right of
// the 1280x720 screen) pressed at 6.5 s, TAKE OFF at 8.5 s.
constexpr const char* kScript = R"([
    {"at": 1.0, "do": "click", "path": "MissionLevel0/Intro/IntroCanvas/SkipButton"},
    {"at": 3.0, "do": "click", "path": "Canvas/ObjectivePanel/ReadyButton"},
    {"at": 4.0, "do": "joystick", "x": 0, "y": 1},
    {"at": 5.5, "do": "joystick", "x": 0, "y": 0},
    {"at": 6.5, "do": "touch", "x": 1140, "y": 150, "phase": "began"},
    {"at": 6.7, "do": "touch", "x": 1140, "y": 150, "phase": "ended"},
    {"at": 8.5, "do": "click", "path": "HeroControls/WalkControls/TakeOff"}])";

struct Shown {
    double t;
    std::string tip;
};

class MissionTutorial : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAllTypes(TypeRegistry::global());
        // Per process: other checkouts on the machine may run this test at the same time.
        dir = fs::path(::testing::TempDir()) / ("mission_tutorial_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        engine.reset();
        resetFrameworkState();
        fs::remove_all(dir);
    }

    // A launch of the game on the data folder, straight into the mission scene (mission level 0,
    // as a new process has it).
    std::vector<nlohmann::json> play() {
        engine.reset();
        resetFrameworkState();
        engine = launchGame(dir.string());
        return playHeadless(*engine, kScript, 11, (dir / "trace.jsonl").string(),
                            engine->scenes().buildIndexOf("Missions"));
    }
    static std::vector<Shown> tips(const std::vector<nlohmann::json>& trace) {
        std::vector<Shown> out;
        for (const auto& line : trace)
            if (line["ev"] == "active" && line["value"] == true) {
                const std::string path = line["path"];
                if (path.rfind(kRoot, 0) == 0 && path.find('/', kRoot.size()) == std::string::npos)
                    out.push_back({line["ut"].get<double>(), path.substr(kRoot.size())});
            }
        return out;
    }
    static double logged(const std::vector<nlohmann::json>& trace, const std::string& msg) {
        for (const auto& line : trace)
            if (line["ev"] == "log" && line["msg"] == msg) return line["ut"].get<double>();
        return -1;
    }

    fs::path dir;
    std::unique_ptr<Engine> engine;
};

TEST_F(MissionTutorial, TaughtOnceAfterTheObjectiveEachStepDoneByPlaying) {
    const auto first = play();
    const double started = logged(first, "Tutorial Mission started");
    EXPECT_NEAR(started, 3.0, 0.05) << "not over the intro, not over the objective card";
    const auto shown = tips(first);
    std::vector<std::string> names;
    for (const Shown& s : shown) names.push_back(s.tip);
    ASSERT_EQ(names, kTips) << "every tip and its praise once, in order";
    EXPECT_GT(shown[0].t, 3.0);
    EXPECT_GT(shown[1].t, 4.0) << "walking answered the first";
    EXPECT_LT(shown[1].t, 5.5);
    EXPECT_NEAR(shown[3].t, 6.5, 0.3) << "the jump answered the second";
    EXPECT_LT(shown[4].t, 8.5);
    EXPECT_NEAR(logged(first, "Tutorial done"), 8.5, 0.05) << "taking off answered the last";
    bool remembered = false;
    for (const auto& line : first)
        remembered |= line["ev"] == "pref" && line["key"] == "TutorialSeenMission" && line["value"] == 1;
    EXPECT_TRUE(remembered);
    EXPECT_GT(logged(first, "Flying up"), 8.4) << "the mission plays on under it";

    const auto second = play();
    EXPECT_LT(logged(second, "Tutorial Mission started"), 0);
    EXPECT_TRUE(tips(second).empty()) << "seen on the first run";
    EXPECT_GT(logged(second, "Flying up"), 8.4) << "the mission itself plays as before";
}

}  // namespace
}  // namespace mischief::test
