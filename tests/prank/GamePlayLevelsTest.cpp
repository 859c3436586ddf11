// The shipped scene "GamePlay", played level by level the way a player plays it, in-process and
// headless: a finger on the touch joystick steers the player to each item and into the start zone,
// the pick-up, start, door and OK buttons are clicked, and the prank button is pressed at a moment
// chosen from where the needle stands on the level's meter. Each run ends in the pass or fail menu
// with the explanation the outcome calls for. Game time is stepped; nothing sleeps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/Bootstrap.h"
#include "platform/render/MeshRenderer.h"
#include "app/Options.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "prank/ClownPrankManager.h"
#include "prank/GameController.h"
#include "prank/LevelStartHandler.h"
#include "prank/PickUpItem.h"
#include "prank/UIController.h"

namespace mischief {
namespace {

// 30 frames a second, a phone's low end: the needle moves about 6 units a frame.
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kFinger = 1;  // the finger on the joystick

enum class Aim { Hard, Slight, Ignore, Early, Late, WrongFloor };

const char* aimName(Aim a) {
    switch (a) {
        case Aim::Hard:
            return "hard";
        case Aim::Slight:
            return "slight";
        case Aim::Ignore:
            return "ignore";
        case Aim::Early:
            return "early";
        case Aim::Late:
            return "late";
        case Aim::WrongFloor:
            return "wrong floor";
    }
    return "?";
}

class GamePlayLevels : public test::GameFixture {
  protected:
    GamePlayLevels() : GameFixture(shared.get()) { frameTime = kFrame; }

    // One engine for the whole suite: its synthesized sounds, generated sprites and fonts are
    // made once; every test loads the scene afresh, as the menu's buttons do.
    static void SetUpTestSuite() {
        registerAllTypes(TypeRegistry::global());
        shared = std::make_unique<Engine>();
        shared->makeCurrent();
        Options o;
        o.headless = true;
        configureEngine(*shared, o, MISCHIEF_ASSETS);
        installServices(*shared, true);
    }
    static void TearDownTestSuite() { shared.reset(); }

    void addServices() override {}  // installed once for the suite
    void TearDown() override {
        releaseStick();
        GameFixture::TearDown();
    }
    void beforeFrame() override {
        if (steer) steer();
    }

    // ---- the scene ----
    void open(int level) {
        engine.prefs().setInt(PrefKeys::SelectedLevel, level);
        const int index = engine.scenes().buildIndexOf("GamePlay");
        ASSERT_GE(index, 0) << "GamePlay is in the build list";
        engine.switchScene(index);
        step();
        hub = GameController::instance();
        ASSERT_NE(hub, nullptr);
        ASSERT_EQ(hub->levelNo, level);
        ui = hub->ui.get();
        ASSERT_NE(ui, nullptr);
    }
    SceneObject* at(const std::string& path) {
        SceneObject* o = engine.activeScene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool shown(const std::string& path) {
        SceneObject* o = engine.activeScene().find(path);
        return o && o->activeInHierarchy();
    }
    ClownPrankManager* prank() {
        SceneObject* o = engine.activeScene().find("Prank");
        return o ? o->getComponent<ClownPrankManager>() : nullptr;
    }
    SceneObject* player() const { return hub->player.get(); }
    // A sound of that clip was started (from the trace).
    bool played(const std::string& clip) const {
        for (const test::TraceEvent& e : events)
            if (e.ev == "sound" && e.str("clip") == clip) return true;
        return false;
    }

    int frames(float seconds) const { return static_cast<int>(seconds / kFrame + 0.5f); }
    // Steps until `done` holds; false when `seconds` of frames pass first.
    bool stepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    void click(const std::string& path) {
        SceneObject* o = at(path);
        ASSERT_NE(o, nullptr);
        std::string why;
        ASSERT_TRUE(engine.service<UiService>()->click(*o, &why)) << path << ": " << why;
    }

    // ---- the joystick, held by a finger ----
    Vec2 stickCentre() {
        auto* rt = at("Canvas/Joystick")->getComponent<RectTransform>();
        return rt->screenCenter();
    }
    // A finger on the stick, delivered as the window driver delivers touches.
    void holdStick(float x, float y) {
        const Vec2 c = stickCentre();
        engine.input().touchEvent(kFinger, holding ? c + Vec2{x, y} * 80.0f : c,
                                  holding ? TouchPhase::Moved : TouchPhase::Began);
        holding = true;
    }
    void releaseStick() {
        if (!holding) return;
        engine.input().touchEvent(kFinger, stickCentre(), TouchPhase::Ended);
        holding = false;
    }
    // Walks toward `goal` (ground plane) until `arrived` holds; tank steering as a thumb would.
    bool walkTo(Vec3 goal, const std::function<bool()>& arrived, float seconds = 25) {
        steer = [this, goal] {
            const Transform& t = player()->transform();
            const Vec3 f = t.forward();
            const Vec3 d = goal - t.position();
            const float err = std::remainder(std::atan2(d.x, d.z) - std::atan2(f.x, f.z), 2.0f * 3.14159265f);
            const float dist = std::hypot(d.x, d.z);
            const float turn = std::clamp(err / 0.35f, -1.0f, 1.0f);
            const float ahead = std::fabs(err) < 0.5f ? (dist < 1.0f ? 0.4f : 1.0f) : 0.0f;
            holdStick(turn, ahead);
        };
        const bool ok = stepUntil(arrived, seconds);
        if (!ok) {
            const Vec3 p = player()->transform().position();
            ADD_FAILURE() << "stuck at " << p.x << ", " << p.y << ", " << p.z << " on the way to " << goal.x
                          << ", " << goal.z;
        }
        steer = nullptr;
        releaseStick();
        step(2);
        return ok;
    }

    // ---- playing a level up to the press ----
    void skipIntro() {
        ASSERT_TRUE(stepUntil([&] { return shown("Canvas/SkipButton"); }, 2));
        step(frames(0.2f));
        click("Canvas/SkipButton");
        step();
        ASSERT_TRUE(shown("Canvas/Joystick")) << "the joystick shows once the intro is skipped";
    }
    void passFrontDoor() {
        // Level 8 starts in the corridor: up to the door, open it, walk through.
        ASSERT_TRUE(walkTo({0, 0, -3.2f}, [&] { return shown("Canvas/DoorButton") && hub->outSide; }))
            << "the door button shows at the front door, on its outer side";
        click("Canvas/DoorButton");
        ASSERT_TRUE(hub->opened);
        step(frames(1.0f));  // the door swings open
        ASSERT_TRUE(walkTo(
            {0, 0, 0.6f}, [&] { return player()->transform().position().z > 0.2f; }, 10))
            << "the open door lets the player through";
        EXPECT_TRUE(hub->inside) << "past the door the player stands on its inner side";
    }
    void collectItems() {
        LevelStartHandler* h = hub->currentHandler();
        ASSERT_NE(h, nullptr);
        for (size_t i = 0; i < h->itemsToPickUpFirst.size(); ++i) {
            PickUpItem* item = h->itemsToPickUpFirst[i].get();
            ASSERT_NE(item, nullptr);
            SCOPED_TRACE(item->itemName);
            ASSERT_TRUE(walkTo(item->transform().position(), [&] { return item->inTrigger; }))
                << "the player reaches the " << item->itemName;
            ASSERT_TRUE(shown("Canvas/PickUpButton")) << "the pick-up prompt shows at the item";
            click("Canvas/PickUpButton");
            ASSERT_TRUE(item->isPickedUp);
            step();
            EXPECT_TRUE(ui->objectiveCheckMarks[i]->activeInHierarchy()) << "its line gets a check mark";
            EXPECT_EQ(ui->objectiveText[i + 1]->text(), item->itemName);
            // The item shows in the hand, at its own size (the hand itself is a scaled-down sphere).
            for (size_t slot = 0; slot < 4 && slot < item->playerPrankItems.size(); ++slot) {
                SceneObject* prop = item->playerPrankItems[slot].get();
                if (!prop || !prop->activeInHierarchy()) continue;
                EXPECT_GT(prop->transform().lossyScale().x, 0.9f) << prop->path();
            }
        }
    }
    void startLevel() {
        LevelStartHandler* h = hub->currentHandler();
        ASSERT_TRUE(walkTo(h->transform().position(), [&] { return shown("Canvas/StartButton"); }))
            << "the player reaches the start zone";
        click("Canvas/StartButton");
        ASSERT_TRUE(h->startLevel);
        ASSERT_TRUE(shown("Prank"));
        step();
        // The prank finds its opponent and door by tag among what shows: one of each, animated.
        const auto doors = engine.findObjectsWithTag("Door");
        ASSERT_EQ(doors.size(), 1u);
        const Animator* door = doors[0]->getComponent<Animator>();
        ASSERT_NE(door, nullptr);
        for (const char* p : {"isDoorOpen", "isDoorClose", "openDoor"})
            EXPECT_TRUE(door->hasParameter(p)) << p;
        ASSERT_EQ(engine.findObjectsWithTag("Enemy").size(), 1u);
        EXPECT_EQ(prank()->opponent.get(), engine.findWithTag("Enemy"));
        if (hub->levelNo == 4) {
            EXPECT_TRUE(h->opponentAnimController->getBool("Sit")) << "level 4 seats its opponent";
        }
    }
    // OK on every objective menu until the meter swings.
    void readObjectives() {
        int presses = 0;
        while (!shown("Canvas/Meter")) {
            ASSERT_TRUE(stepUntil([&] { return shown("Canvas/ObjectiveMenu") || shown("Canvas/Meter"); }, 4))
                << "an objective menu opens";
            if (shown("Canvas/Meter")) break;
            const std::string help =
                at("Canvas/ObjectiveMenu/Panel/ObjectiveText")->getComponent<Text>()->text();
            EXPECT_FALSE(help.empty()) << "objective step " << presses << " has a text";
            step(frames(0.5f));  // reading it
            click("Canvas/ObjectiveMenu/Panel/OkButton");
            step();
            ASSERT_LT(++presses, 4) << "the objective steps end in the meter";
        }
        EXPECT_TRUE(shown("Canvas/PrankButton"));
        EXPECT_FALSE(shown("Canvas/ObjectiveMenu"));
    }
    void playToMeter(int level) {
        for (const auto& stage : std::vector<std::function<void()>>{
                 [&] { open(level); }, [&] { skipIntro(); },
                 [&] {
                     if (level == 8) passFrontDoor();
                 },
                 [&] { collectItems(); }, [&] { startLevel(); }, [&] { readObjectives(); }}) {
            stage();
            if (HasFatalFailure() || HasFailure()) return;
        }
    }

    // ---- the press ----
    float needle() { return prank()->scalingNeedle->transform().localPosition().y; }
    bool inZone(Aim aim) {
        ClownPrankManager* p = prank();
        const auto& t = p->sliderTypeArray[p->sliderType].sliderThresholds;
        const float y = needle();
        // Keep a unit clear of each threshold so the press lands well inside the zone.
        switch (aim) {
            case Aim::Hard:
                return y >= t[1] + 1 && y < t[2] - 1;
            case Aim::Slight:
                return y >= t[0] + 1 && y < t[1] - 1;
            default:
                return y < t[0] - 1;
        }
    }
    // Presses the prank button at the moment the aim asks for (not at all when late).
    void press(Aim aim) {
        ClownPrankManager* p = prank();
        const LevelInfo& info = p->levelInfo[p->currentLevel];
        if (aim == Aim::WrongFloor) {
            ASSERT_TRUE(info.isLiftLevel);
            ASSERT_TRUE(stepUntil([&] { return p->currentLiftFloor != info.currentLiftFloor; }, 5));
            ASSERT_NE(p->currentLiftFloor, info.clownStandingFloor);
            click("Canvas/PrankButton");
            return;
        }
        if (aim == Aim::Early) {
            ASSERT_FALSE(p->isTimeToPrank);
            EXPECT_FALSE(shown("Canvas/NowBadge")) << "no cue before the window opens";
            click("Canvas/PrankButton");
            return;
        }
        if (aim == Aim::Late) return;
        if (info.isLiftLevel) {
            ASSERT_TRUE(stepUntil([&] { return !p->isElevatorDoorClose; }, 20))
                << "the lift arrives and opens";
        }
        ASSERT_TRUE(stepUntil([&] { return p->isTimeToPrank; }, 12)) << "the prank window opens";
        step();
        EXPECT_TRUE(shown("Canvas/NowBadge")) << "the open window is seen, not only heard";
        ASSERT_TRUE(stepUntil([&] { return inZone(aim); }, 3))
            << "the needle reaches the " << aimName(aim) << " zone";
        ASSERT_TRUE(p->isTimeToPrank);
        click("Canvas/PrankButton");
        ASSERT_TRUE(p->isStopSlider);
        EXPECT_EQ(p->getThresholdIndex(), aim == Aim::Hard ? 2 : aim == Aim::Slight ? 1 : 0);
    }
    // Waits for the pass or fail menu; checks its explanation.
    void expectMenu(bool passed, int explanation, float seconds = 16) {
        const std::string menu = passed ? "Canvas/PassMenu" : "Canvas/FailMenu";
        ASSERT_TRUE(stepUntil([&] { return shown("Canvas/PassMenu") || shown("Canvas/FailMenu"); }, seconds))
            << "a menu ends the prank";
        ASSERT_TRUE(shown(menu)) << "expected the " << (passed ? "pass" : "fail") << " menu";
        const Text* t = (passed ? ui->prankPassedExplanation : ui->prankFailedExplanation).get();
        const auto& list = passed ? ui->prankPassedStrList : ui->prankFailedStr;
        ASSERT_LT(static_cast<size_t>(explanation), list.size());
        EXPECT_EQ(t->text(), list[explanation]);
        EXPECT_FALSE(t->text().empty());
        EXPECT_EQ(engine.time().timeScale(), 0.0f) << "the menu stops time";
    }

    static inline std::unique_ptr<Engine> shared;
    GameController* hub = nullptr;
    UIController* ui = nullptr;
    std::function<void()> steer;
    bool holding = false;
};

// What each level kind shows after a "hard" prank, read from the scene.
void expectHardEffects(int level, Engine& e) {
    auto find = [&](const std::string& p) { return e.activeScene().find(p); };
    auto shownAt = [&](const std::string& p) {
        SceneObject* o = find(p);
        return o && o->activeInHierarchy();
    };
    const std::string root = "Level" + std::to_string(level);
    switch (level) {
        case 0:
        case 9:
            EXPECT_TRUE(shownAt("Player/Body/Hips/Torso/RightUpperArm/RightLowerArm/RightHand/BalloonShreds"))
                << "the balloon burst";
            EXPECT_FALSE(shownAt("Player/Body/Hips/Torso/RightUpperArm/RightLowerArm/RightHand/BalloonProp"));
            break;
        case 4:
            EXPECT_LT(find(root + "/ThrowRig/DummyBody")->transform().position().y, 3.0f)
                << "the dummy came down from the roof";
            break;
        case 5:
            EXPECT_GT(find(root + "/Car")->transform().position().x, -3.0f)
                << "the car rolled to the crossing";
            break;
        case 6:
            EXPECT_TRUE(shownAt("Stage/InflatableDummy"));
            EXPECT_TRUE(shownAt("Stage/PipeBurst"));
            break;
        case 8:
            EXPECT_TRUE(find(root + "/PrankDoor")->getComponent<Animator>()->getBool("openDoor"));
            break;
        default:
            break;
    }
    if (level != 0 && level != 9 && level != 4) {
        for (const char* b : {"Stage/BloodPool", "Stage/BloodSpray", "Stage/BloodDrops"})
            EXPECT_TRUE(shownAt(b)) << b;
    }
}

class EveryLevel : public GamePlayLevels, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, PlaysThroughToALegendaryPrank) {
    const int level = GetParam();
    engine.prefs().setInt("TotalLevels", 10);
    engine.prefs().setInt("UnlockedLevelsCount", 1);
    playToMeter(level);
    if (HasFatalFailure()) return;
    press(Aim::Hard);
    if (HasFatalFailure()) return;
    if (level == 4) {
        // The thrown dummy comes down on the bench as Bongo reacts, 3 s after the press.
        step(frames(3.0f));
        const Vec3 dummy = engine.activeScene().find("Level4/ThrowRig/DummyBody")->transform().position();
        EXPECT_LT(glm::distance(dummy, Vec3{0, 1.3f, 10}), 1.5f)
            << dummy.x << ", " << dummy.y << ", " << dummy.z;
    }
    expectMenu(true, 1);
    if (HasFatalFailure()) return;
    EXPECT_EQ(engine.prefs().getInt("UnlockedLevelsCount"), level < 9 ? level + 2 : 1)
        << "the pass menu itself opens the next level, whichever button follows";
    expectHardEffects(level, engine);
    // Walking opponents have reached the stage where the shared effects play.
    SceneObject* opp = engine.findWithTag("Enemy");
    ASSERT_NE(opp, nullptr);
    const Vec3 d = opp->transform().position() - Vec3{0, 0, 10};
    EXPECT_LT(std::hypot(d.x, d.z), 0.5f) << "the opponent stands on the stage";
    // The sounds of the pick-up, the ticking window and the outcome come from the scene's clips.
    std::vector<std::string> clips = {"timer_tick", "scream"};
    if (!hub->currentHandler()->itemsToPickUpFirst.empty()) clips.push_back("pickup");
    if (level != 4) clips.push_back("hit");
    if (level == 1 || level == 7) clips.insert(clips.end(), {"lift_ding", "lift_door_open"});
    for (const std::string& c : clips) EXPECT_TRUE(played(c)) << c;
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

INSTANTIATE_TEST_SUITE_P(GamePlay, EveryLevel, ::testing::Range(0, 10),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A hard bonk lays the opponent on his back; the blood pool spreads under him where he comes to
// rest, not beside his feet or where the spot would be for a body facing another way.
class BloodUnderTheOpponent : public GamePlayLevels, public ::testing::WithParamInterface<int> {};

TEST_P(BloodUnderTheOpponent, WhereTheKnockedDownBodyRests) {
    playToMeter(GetParam());
    if (HasFatalFailure()) return;
    press(Aim::Hard);
    if (HasFatalFailure()) return;
    SceneObject* opponent = engine.findWithTag("Enemy");
    ASSERT_NE(opponent, nullptr);
    SceneObject* hips = at(opponent->path() + "/Hips");
    SceneObject* head = at(opponent->path() + "/Hips/Torso/Head");
    SceneObject* pool = at("Stage/BloodPool");
    Vec3 last = hips->transform().position();
    ASSERT_TRUE(stepUntil(
        [&] {
            const Vec3 now = hips->transform().position();
            const bool still = glm::distance(now, last) < 1e-3f;
            last = now;
            return pool->activeInHierarchy() && now.y < 0.3f && still;
        },
        12))
        << "the opponent lies still with the pool shown";
    const Vec3 body = (hips->transform().position() + head->transform().position()) * 0.5f;
    const Vec3 at = pool->transform().position();
    EXPECT_LT(std::hypot(body.x - at.x, body.z - at.z), 0.45f)
        << "body " << body.x << ", " << body.z << "; pool " << at.x << ", " << at.z;
}

// The levels whose opponent is knocked down on the spot facing the player.
INSTANTIATE_TEST_SUITE_P(GamePlay, BloodUnderTheOpponent, ::testing::Values(1, 2, 3, 5, 6, 7, 8),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The prank window opens with the opponent on his spot: a press at its first moment hits him
// there, where the player swings and where the blood and effects of the outcome show.
class OnTheSpotWhenTheWindowOpens : public GamePlayLevels, public ::testing::WithParamInterface<int> {};

TEST_P(OnTheSpotWhenTheWindowOpens, AndStandsThere) {
    playToMeter(GetParam());
    if (HasFatalFailure()) return;
    ClownPrankManager* p = prank();
    ASSERT_TRUE(stepUntil([&] { return p->isTimeToPrank; }, 12)) << "the prank window opens";
    SceneObject* opponent = engine.findWithTag("Enemy");
    ASSERT_NE(opponent, nullptr);
    const Vec3 d = opponent->transform().position() - Vec3{0, 0, 10};
    EXPECT_LT(std::hypot(d.x, d.z), 0.5f) << "the opponent is " << std::hypot(d.x, d.z) << " from his spot";
    Animator* walk = opponent->getComponent<Animator>();
    ASSERT_NE(walk, nullptr);
    step(frames(0.5f));
    EXPECT_FALSE(walk->getBool("walk")) << "he stands, not walking on the spot";
}

INSTANTIATE_TEST_SUITE_P(GamePlay, OnTheSpotWhenTheWindowOpens, ::testing::Values(2, 3, 5, 6, 8),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

struct Variant {
    int level;
    Aim aim;
    bool passed;
    int explanation;
};

class Outcomes : public GamePlayLevels, public ::testing::WithParamInterface<Variant> {};

TEST_P(Outcomes, EndInTheirOwnMenu) {
    const Variant v = GetParam();
    playToMeter(v.level);
    if (HasFatalFailure()) return;
    press(v.aim);
    if (HasFatalFailure()) return;
    expectMenu(v.passed, v.explanation, v.aim == Aim::Late ? 30 : 16);
    if (v.level == 4 && v.aim == Aim::Ignore) {
        SceneObject* hammer = at("Level4/HammerRig/Hammer");
        EXPECT_TRUE(hammer->activeInHierarchy()) << "a missed throw throws the hammer";
        EXPECT_LT(hammer->transform().position().y, 5.0f) << "and it falls from the roof";
    }
}

INSTANTIATE_TEST_SUITE_P(
    GamePlay, Outcomes,
    ::testing::Values(Variant{2, Aim::Slight, true, 0}, Variant{5, Aim::Slight, true, 0},
                      Variant{7, Aim::Slight, true, 0}, Variant{3, Aim::Ignore, false, 1},
                      Variant{4, Aim::Ignore, false, 1}, Variant{9, Aim::Ignore, false, 1},
                      Variant{6, Aim::Early, false, 3}, Variant{8, Aim::Early, false, 3},
                      Variant{0, Aim::Late, false, 2}, Variant{5, Aim::Late, false, 2},
                      Variant{1, Aim::WrongFloor, false, 0}, Variant{7, Aim::Late, false, 2}),
    [](const auto& info) {
        std::string name = "Level" + std::to_string(info.param.level) + "_" + aimName(info.param.aim);
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// The menus' buttons reach the hub: play again, next level, back to the start menu.
TEST_F(GamePlayLevels, MenuButtonsReloadOrLeaveTheScene) {
    struct Case {
        const char* menu;
        const char* button;
        const char* scene;
        int level;  // SelectedLevel after the press (the scene reloads at it)
    };
    engine.prefs().setInt(PrefKeys::TotalLevels, 10);
    for (const Case& c :
         {Case{"PassMenu", "NextButton", "GamePlay", 4}, Case{"PassMenu", "AgainButton", "GamePlay", 3},
          Case{"FailMenu", "AgainButton", "GamePlay", 3}, Case{"PassMenu", "BackButton", "startMenu", 3},
          Case{"FailMenu", "BackButton", "startMenu", 3}}) {
        SCOPED_TRACE(std::string(c.menu) + "/" + c.button);
        open(3);
        if (HasFatalFailure()) return;
        if (std::string(c.menu) == "PassMenu")
            ui->prankPassed(1);
        else
            ui->prankFailed(2);
        step(frames(0.5f));  // the menu slides in
        click(std::string("Canvas/") + c.menu + "/Panel/" + c.button);
        step(2);
        EXPECT_EQ(engine.activeScene().name(), c.scene);
        EXPECT_EQ(engine.prefs().getInt(PrefKeys::SelectedLevel), c.level);
        if (std::string(c.scene) == "GamePlay") {
            ASSERT_NE(GameController::instance(), nullptr);
            EXPECT_EQ(GameController::instance()->levelNo, c.level);
            EXPECT_EQ(engine.time().timeScale(), 1.0f) << "the reloaded level plays";
        }
    }
}

// The park's set pieces do their jobs in play: the gate swings open as the player walks up and
// back when he leaves, the zone's arrow comes down to hover over it, and a camera pulled in close
// fades the player's head out.
TEST_F(GamePlayLevels, ParkGateArrowAndCloseCameraFade) {
    open(0);
    skipIntro();
    if (HasFatalFailure()) return;
    SceneObject* hinge = engine.activeScene().find("Level0/Set/ParkGate/LeftLeaf/Hinge");
    ASSERT_NE(hinge, nullptr);
    const auto yaw = [&] { return std::remainder(hinge->transform().localEulerAngles().y, 360.f); };
    EXPECT_NEAR(yaw(), 0, 1) << "closed until the player comes";
    player()->transform().setPosition({-0.8f, 0.05f, -3.4f});
    step(frames(1.5f));
    EXPECT_LT(yaw(), -80) << "swung open";
    player()->transform().setPosition({-0.8f, 0.05f, -7.5f});
    step(frames(1.5f));
    EXPECT_NEAR(yaw(), 0, 2) << "and back behind him";

    SceneObject* arrow = engine.activeScene().find("Level0/StartZone/HoverArrow");
    ASSERT_NE(arrow, nullptr);
    const float zoneY = engine.activeScene().find("Level0/StartZone")->transform().position().y;
    step(frames(8));
    EXPECT_LT(arrow->transform().position().y - zoneY, 1.4f) << "the arrow has come down";
    EXPECT_GT(arrow->transform().position().y - zoneY, 0.8f) << "and hovers about a unit up";

    SceneObject* head = engine.activeScene().find("Player/Body/Hips/Torso/Head/HeadShape");
    ASSERT_NE(head, nullptr);
    SceneObject* cam = engine.activeScene().find("Level0/WalkCamera");
    cam->transform().setPosition(head->transform().position() + Vec3{0, 0.2f, -1.5f});
    step();
    EXPECT_LT(head->getComponent<MeshRenderer>()->color.a, 1.0f) << "a close camera fades the head";
}

// Pausing hides only the buttons that come back by themselves: after resuming, the player walks on.
TEST_F(GamePlayLevels, PauseAndResumeKeepTheJoystick) {
    open(0);
    skipIntro();
    if (HasFatalFailure()) return;
    click("Canvas/PauseButton");
    EXPECT_TRUE(shown("Canvas/PauseMenu"));
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    step(frames(0.5f));
    click("Canvas/PauseMenu/Panel/ResumeButton");
    EXPECT_FALSE(shown("Canvas/PauseMenu"));
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    ASSERT_TRUE(shown("Canvas/Joystick"));
    const Vec3 before = player()->transform().position();
    steer = [this] { holdStick(0, 1); };
    step(frames(1.0f));
    steer = nullptr;
    releaseStick();
    EXPECT_GT(glm::distance(player()->transform().position(), before), 1.5f)
        << "the stick still walks the player";
}

// While a menu that stops time shows, nothing under it can be pressed.
TEST_F(GamePlayLevels, MenusCoverThePauseButton) {
    open(2);
    for (const char* menu : {"PassMenu", "FailMenu", "PauseMenu", "ObjectiveMenu"}) {
        SCOPED_TRACE(menu);
        at(std::string("Canvas/") + menu)->setActive(true);
        step();
        std::string why;
        EXPECT_FALSE(engine.service<UiService>()->click(*at("Canvas/PauseButton"), &why));
        EXPECT_NE(why.find("covered"), std::string::npos) << why;
        at(std::string("Canvas/") + menu)->setActive(false);
    }
}

}  // namespace
}  // namespace mischief
