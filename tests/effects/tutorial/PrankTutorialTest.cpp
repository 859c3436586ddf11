// End to end, headless: the shipped scene "GamePlay" on a fresh data folder. The first prank
// level's tutorial waits for the intro, then every tip is answered by playing: a thumb on the
// stick walks to the balloon, PICK UP, into the start zone, START, OK, and PRANK once the clock
// ticks. The tutorial remembers it was seen in the preferences file; the next run of the game on
// that folder plays the level without it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "TraceRecorder.h"
#include "app/Bootstrap.h"
#include "app/Options.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "framework/FrameworkFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"
#include "player/character/AnimationEvent.h"
#include "prank/ClownPrankManager.h"
#include "prank/GameController.h"
#include "prank/LevelStartHandler.h"
#include "prank/PickUpItem.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;
constexpr float kStep = 1.0f / 30.0f;
constexpr int kFinger = 1;
// The tips, and after each of the first three its word of praise.
const std::vector<std::string> kTips = {"Walk",      "WalkDone",      "PickUp",    "PickUpDone",
                                        "StartZone", "StartZoneDone", "Objective", "Meter"};

class PrankTutorial : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAllTypes(TypeRegistry::global());
        // Per process: other checkouts on the machine may run this test at the same time.
        dir = fs::path(::testing::TempDir()) / ("prank_tutorial_" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        engine.reset();
        resetFrameworkState();
        AnimationEvent::Movement = false;
        fs::remove_all(dir);
    }

    // Starts the game on the data folder, straight into the first prank level.
    void launch() {
        engine.reset();
        resetFrameworkState();
        AnimationEvent::Movement = false;
        events.clear();
        engine = launchGame(dir.string());
        recordTrace(*engine, events);
        engine->switchScene(engine->scenes().buildIndexOf("GamePlay"));
        step();
        hub = GameController::instance();
        ASSERT_NE(hub, nullptr);
        ASSERT_EQ(hub->levelNo, 0) << "a fresh installation starts at the first level";
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            if (steer) steer();
            engine->frame(kStep);
        }
    }
    bool stepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep); i < n; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    bool shown(const std::string& path) {
        SceneObject* o = engine->activeScene().find(path);
        return o && !o->isDestroyed() && o->activeInHierarchy();
    }
    bool tip(const std::string& name) { return shown("Level0/Tutorial/" + name); }
    void tap(const std::string& path) {
        SceneObject* o = engine->activeScene().find(path);
        ASSERT_NE(o, nullptr) << path;
        std::string why;
        ASSERT_TRUE(engine->service<UiService>()->click(*o, &why)) << path << ": " << why;
        step();
    }
    SceneObject& player() { return *hub->player; }

    // A thumb on the stick, steering the player toward `goal` until `arrived`.
    bool walkTo(Vec3 goal, const std::function<bool()>& arrived) {
        const Vec2 centre =
            engine->activeScene().find("Canvas/Joystick")->getComponent<RectTransform>()->screenCenter();
        bool holding = false;
        steer = [&, goal, centre] {
            const Transform& t = player().transform();
            const Vec3 f = t.forward();
            const Vec3 d = goal - t.position();
            const float err = std::remainder(std::atan2(d.x, d.z) - std::atan2(f.x, f.z), 2.0f * 3.14159265f);
            const float turn = std::clamp(err / 0.35f, -1.0f, 1.0f);
            const float ahead = std::fabs(err) < 0.5f ? (std::hypot(d.x, d.z) < 1.0f ? 0.4f : 1.0f) : 0.0f;
            engine->input().touchEvent(kFinger, holding ? centre + Vec2{turn, ahead} * 80.0f : centre,
                                       holding ? TouchPhase::Moved : TouchPhase::Began);
            holding = true;
        };
        const bool ok = stepUntil(arrived, 25);
        steer = nullptr;
        engine->input().touchEvent(kFinger, centre, TouchPhase::Ended);
        step(2);
        return ok;
    }

    // The tips that were shown, in order (from the trace of activations).
    std::vector<std::string> tipsShown() const {
        std::vector<std::string> out;
        for (const TraceEvent& e : events) {
            const std::string path = e.str("path");
            if (e.ev == "active" && e.flag("value") == true && path.rfind("Level0/Tutorial/", 0) == 0 &&
                path.find('/', 16) == std::string::npos && path != "Level0/Tutorial/Events")
                out.push_back(path.substr(16));
        }
        return out;
    }

    fs::path dir;
    std::unique_ptr<Engine> engine;
    std::vector<TraceEvent> events;
    GameController* hub = nullptr;
    std::function<void()> steer;
};

TEST_F(PrankTutorial, FirstRunTeachesEachStepByPlayingAndTheNextRunSkipsIt) {
    launch();
    if (HasFatalFailure()) return;

    // The intro types out first; the tutorial waits for the stick it starts with.
    ASSERT_TRUE(stepUntil([&] { return shown("Canvas/Joystick"); }, 20)) << "the intro ends";
    EXPECT_TRUE(tipsShown().empty()) << "no tip over the intro";
    ASSERT_TRUE(stepUntil([&] { return tip("Walk"); }, 1.5f)) << "the first tip: walk";

    LevelStartHandler* zone = hub->currentHandler();
    ASSERT_NE(zone, nullptr);
    PickUpItem* balloon = zone->itemsToPickUpFirst.at(0).get();
    ASSERT_TRUE(walkTo(balloon->transform().position(), [&] { return balloon->inTrigger; }))
        << "the player walks to the balloon";
    EXPECT_FALSE(tip("Walk")) << "walking answered the first tip";
    EXPECT_TRUE(tip("PickUp"));

    tap("Canvas/PickUpButton");
    EXPECT_FALSE(tip("PickUp"));
    ASSERT_TRUE(stepUntil([&] { return tip("StartZone"); }, 1.5f));

    ASSERT_TRUE(walkTo(zone->transform().position(), [&] { return shown("Canvas/StartButton"); }))
        << "the player reaches the start zone";
    tap("Canvas/StartButton");
    EXPECT_FALSE(tip("StartZone"));
    ASSERT_TRUE(stepUntil([&] { return shown("Canvas/ObjectiveMenu") && tip("Objective"); }, 4))
        << "the objective tip comes with the objective menu";

    step(15);  // reading it
    tap("Canvas/ObjectiveMenu/Panel/OkButton");
    EXPECT_FALSE(tip("Objective"));
    ASSERT_TRUE(stepUntil([&] { return tip("Meter"); }, 1.5f)) << "the meter tip comes with the meter";
    ASSERT_TRUE(shown("Canvas/Meter"));

    ClownPrankManager* prank = engine->activeScene().find("Prank")->getComponent<ClownPrankManager>();
    ASSERT_TRUE(stepUntil([&] { return prank->isTimeToPrank; }, 10)) << "the clock starts ticking";
    tap("Canvas/PrankButton");
    step();
    EXPECT_EQ(engine->activeScene().find("Level0/Tutorial"), nullptr) << "the last answer ends the tutorial";
    EXPECT_EQ(tipsShown(), kTips) << "every tip (and praise) once, in order";
    ASSERT_TRUE(stepUntil([&] { return shown("Canvas/PassMenu") || shown("Canvas/FailMenu"); }, 15))
        << "the prank plays on to its menu";

    // What the game stored, as the next launch reads it from the data folder.
    {
        std::ifstream in(dir / "prefs.json");
        const std::string prefs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(prefs.find("\"TutorialSeenPrank\": 1"), std::string::npos) << prefs;
    }

    launch();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(stepUntil([&] { return shown("Canvas/Joystick"); }, 20));
    step(60);
    EXPECT_EQ(engine->activeScene().find("Level0/Tutorial"), nullptr) << "seen: gone at once";
    EXPECT_TRUE(tipsShown().empty()) << "no tip on the second run";
    LevelStartHandler* again = GameController::instance()->currentHandler();
    PickUpItem* item = again->itemsToPickUpFirst.at(0).get();
    hub = GameController::instance();
    EXPECT_TRUE(walkTo(item->transform().position(), [&] { return item->inTrigger; }))
        << "the level plays as before";
}

// The same through the headless driver and its trace, as `mischief --headless --data-dir DIR
// --script ...` runs it: travel by teleport, every answer a tap or the stick, as a script plays.
TEST_F(PrankTutorial, HeadlessDriverRunsShowItOnceAndRememberIt) {
    const std::string script = R"([
        {"at": 1.0, "do": "click", "path": "Canvas/SkipButton"},
        {"at": 2.0, "do": "joystick", "x": 0, "y": 1},
        {"at": 3.5, "do": "joystick", "x": 0, "y": 0},
        {"at": 4.0, "do": "teleport", "path": "Player", "position": [-3.6, 0, 0.6]},
        {"at": 5.0, "do": "click", "path": "Canvas/PickUpButton"},
        {"at": 6.0, "do": "teleport", "path": "Player", "position": [0, 0, 5]},
        {"at": 7.0, "do": "click", "path": "Canvas/StartButton"},
        {"at": 10.0, "do": "click", "path": "Canvas/ObjectiveMenu/Panel/OkButton"},
        {"at": 14.0, "do": "click", "path": "Canvas/PrankButton"}])";
    auto play = [&] {
        engine.reset();
        resetFrameworkState();
        AnimationEvent::Movement = false;
        engine = launchGame(dir.string());
        return playHeadless(*engine, script, 16, (dir / "trace.jsonl").string(),
                            engine->scenes().buildIndexOf("GamePlay"));
    };
    auto tips = [](const std::vector<nlohmann::json>& trace) {
        std::vector<std::string> out;
        for (const auto& line : trace)
            if (line["ev"] == "active" && line["value"] == true) {
                const std::string path = line["path"];
                if (path.rfind("Level0/Tutorial/", 0) == 0 && path.find('/', 16) == std::string::npos)
                    out.push_back(path.substr(16));
            }
        return out;
    };
    auto logged = [](const std::vector<nlohmann::json>& trace, const std::string& msg) {
        for (const auto& line : trace)
            if (line["ev"] == "log" && line["msg"] == msg) return true;
        return false;
    };
    fs::create_directories(dir);

    const auto first = play();
    EXPECT_TRUE(logged(first, "Tutorial Prank started"));
    EXPECT_EQ(tips(first), kTips);
    EXPECT_TRUE(logged(first, "Tutorial done"));
    bool remembered = false;
    for (const auto& line : first)
        remembered |= line["ev"] == "pref" && line["key"] == "TutorialSeenPrank" && line["value"] == 1;
    EXPECT_TRUE(remembered);

    const auto second = play();
    EXPECT_FALSE(logged(second, "Tutorial Prank started"));
    EXPECT_TRUE(tips(second).empty()) << "seen on the first run";
    bool started = false;
    for (const auto& line : second) started |= line["ev"] == "active" && line["path"] == "Level0/OnStart";
    EXPECT_TRUE(started) << "the level itself plays on";
}

}  // namespace
}  // namespace mischief::test
