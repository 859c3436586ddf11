// The shipped mission scenes played headless from the start menu, as a player taps through them:
// mission 0 from the selection to the chat, the complete menu and on to mission 1; the flight level
// to seven cubes and a fall that fails it; the selection starting the mission that was tapped.
#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "MissionsFixture.h"
#include "core/Math.h"
#include "missions/completion/CubeHandler.h"
#include "platform/physics/Rigidbody.h"
#include "player/flight/HelicopterController.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief::test {
namespace {

// Plays the shipped scenes from a timed script of clicks, joystick moves and teleports, then
// checks the trace that play() returns. scenesOf() and when() reduce the trace to scene names and
// times, which are compared with the script's own "at" values. The last test writes no script: it
// loads the scene, reads positions and sets the flight controls before each step. Tests that begin
// inside the Missions scene set PlayerPositionManager::currentLevel before the scene loads, since
// that static number picks the level.
class MissionScenes : public MissionRunTest {
  protected:
    static std::vector<std::string> scenesOf(const std::vector<Line>& lines) {
        std::vector<std::string> out;
        // Repeats are kept, so a scene that loads twice appears twice, which is how a retry or a
        // following mission shows up.
        for (const Line& l : lines)
            if (l.ev == "scene") out.push_back(l.body["name"].get<std::string>());
        return out;
    }
    // Values an object's text took, in order.
    // Time of the first event matching, or -1.
    static double when(const std::vector<Line>& lines, const std::string& ev, const std::string& key,
                       const nlohmann::json& value, double after = 0) {
        // The scan runs in trace order and stops at the first match. contains() has to come before
        // body[key], because reading an absent key of a const JSON object is undefined. The -1 for
        // no match lies below every real time, so a lower bound in a check also proves that the
        // event happened.
        for (const Line& l : lines)
            if (l.t >= after && l.ev == ev && l.body.contains(key) && l.body[key] == value) return l.t;
        return -1;
    }
};

TEST_F(MissionScenes, MeetCharlieThroughTheChatToMissionOne) {
    // The joystick is held forward from 9.5 to 16 s to walk the hero to the agent. The presses at
    // 17, 18 and 19 s go through the three chat lines, and the run lasts until 27 s so that the
    // following mission can load after the click at 24.
    const auto lines = play("startMenu", R"([
        {"at": 1.0, "do": "click", "path": "Canvas/Modes/MissionCard/Play"},
        {"at": 4.0, "do": "click", "path": "Canvas/Cards/Content/Mission1"},
        {"at": 8.0, "do": "click", "path": "MissionLevel0/Intro/IntroCanvas/SkipButton"},
        {"at": 9.0, "do": "click", "path": "Canvas/ObjectivePanel/ReadyButton"},
        {"at": 9.5, "do": "joystick", "x": 0, "y": 1},
        {"at": 16.0, "do": "joystick", "x": 0, "y": 0},
        {"at": 17.0, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 18.0, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 19.0, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 24.0, "do": "click", "path": "Canvas/LevelCompleteMenu/Panel/NextButton"}
    ])",
                            27);
    EXPECT_EQ(scenesOf(lines), (std::vector<std::string>{"startMenu", "loading", "MissionSelection",
                                                         "loading", "Missions", "loading", "Missions"}));
    const auto objectives = textsOf(lines, "Canvas/ObjectivePanel/ObjectiveText");
    // ASSERT stops the test here, as the next lines index both entries.
    ASSERT_EQ(objectives.size(), 2u);
    EXPECT_EQ(objectives[0], "Meet the agent Charlie to get the update of crime news");
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this phrase.
    EXPECT_EQ(objectives[1].rfind("You have to steal a briefcase", 0), 0u);  // mission 1 came next

    // Walking into Charlie opens the chat; three presses read it and close it.
    const double met = when(lines, "log", "msg", "we have met with the agent Charlie");
    ASSERT_GT(met, 9.5);
    EXPECT_LT(met, 16.0);
    EXPECT_EQ(
        textsOf(lines, "Canvas/ChatMenu/ChatText"),
        (std::vector<std::string>{
            "Hello, Agent X I have to share something very secret with you. Listen carefully!!!",
            "Two people are going to meet tomorrow in which they are going to share a black color briefcase",
            "Get that bag without let them know"}));
    // The third chat press at 19 s brings up the black screen. It goes at 22 s and the complete
    // menu shows at 23, one second before the script clicks its Next button; a longer delay here
    // would make that click miss.
    const double blackOut = shownAt(lines, "Canvas/BlackOut");
    EXPECT_NEAR(blackOut, 19.0, 0.05);
    EXPECT_NEAR(shownAt(lines, "Canvas/BlackOut", false), blackOut + 3, 0.05);
    EXPECT_NEAR(shownAt(lines, "Canvas/LevelCompleteMenu"), blackOut + 4, 0.05);

    const double next = when(lines, "pref", "key", "levelTwo");
    EXPECT_NEAR(next, 24.0, 0.05);
    EXPECT_EQ(engine.prefs().getInt("levelTwo"), 1);
    EXPECT_EQ(engine.prefs().getInt("levelThere"), 0);
    EXPECT_EQ(PlayerPositionManager::currentLevel, 1);
    // The left side finds the first such line of the whole run, the right side the first one from
    // the Next press on. Equal times mean that no such line came earlier.
    EXPECT_EQ(when(lines, "log", "msg", "Player positon1"),
              when(lines, "log", "msg", "Player positon1", next));
}

// The seven cube positions of the flight level, just under each cube so the hero's body overlaps it.
constexpr const char* kCubeHops = R"(
        {"at": 5.0, "do": "teleport", "path": "Hero", "position": [-30, 12.7, -30]},
        {"at": 6.0, "do": "teleport", "path": "Hero", "position": [30, 15.7, -30]},
        {"at": 7.0, "do": "teleport", "path": "Hero", "position": [-30, 18.7, 0]},
        {"at": 8.0, "do": "teleport", "path": "Hero", "position": [0, 21.7, 30]},
        {"at": 9.0, "do": "teleport", "path": "Hero", "position": [30, 11.7, 30]},
        {"at": 10.0, "do": "teleport", "path": "Hero", "position": [30, 7.7, 0]},
        {"at": 11.0, "do": "teleport", "path": "Hero", "position": [-30, 6.7, 30]},)";

TEST_F(MissionScenes, TheTappedMissionStartsAndTheFlightLevelCountsSevenCubes) {
    // The preference keys count from one and the levels from zero: finishing level 0 sets levelTwo
    // and finishing level 5 sets levelSeven. levelSix therefore goes with level 5, the one behind
    // the Mission6 card, and it is set before the selection scene loads.
    engine.prefs().setInt("levelSix", 1);
    // Three pieces are joined into one JSON array, so the text before kCubeHops and kCubeHops
    // itself must both end in a comma. The hops come one second apart from 5 to 11 s, and Next is
    // clicked at 13.
    const auto lines = play("MissionSelection",
                            std::string(R"([
        {"at": 0.5, "do": "click", "path": "Canvas/RightArrow"},
        {"at": 0.7, "do": "click", "path": "Canvas/RightArrow"},
        {"at": 1.0, "do": "click", "path": "Canvas/Cards/Content/Mission6"},
        {"at": 4.0, "do": "click", "path": "MissionLevel5/Intro/IntroCanvas/SkipButton"},
        {"at": 4.5, "do": "click", "path": "Canvas/ObjectivePanel/ReadyButton"},)") +
                                kCubeHops + R"(
        {"at": 13.0, "do": "click", "path": "Canvas/LevelCompleteMenu/Panel/NextButton"}
    ])",
                            15);
    EXPECT_EQ(scenesOf(lines),
              (std::vector<std::string>{"MissionSelection", "loading", "Missions", "loading", "Missions"}));
    EXPECT_EQ(when(lines, "pref", "key", "SelectedLevel"), when(lines, "pref", "value", "Missions"));
    EXPECT_GE(when(lines, "log", "msg", "Player positon5"), 0);
    const auto score = textsOf(lines, "MissionLevel5/ScoreCanvas/ScorePanel/ScoreText");
    ASSERT_FALSE(score.empty());
    EXPECT_EQ(score.back(), "7 / 7");
    EXPECT_EQ(score.size(), 7u);  // one step per cube
    // The last hop is at 11 s, so an earlier menu would mean the level had ended before the
    // seventh cube.
    EXPECT_GT(shownAt(lines, "Canvas/LevelCompleteMenu"), 11.0);
    EXPECT_EQ(engine.prefs().getInt("levelSeven"), 1);
    EXPECT_EQ(PlayerPositionManager::currentLevel, 6);
}

TEST_F(MissionScenes, FallingToTheStreetFailsAndRetryPlaysOnAtFullSpeed) {
    // The scene is entered directly, without the selection, so the level number has to be in place
    // before play().
    PlayerPositionManager::currentLevel = 5;
    const auto lines = play("Missions", R"([
        {"at": 0.5, "do": "click", "path": "MissionLevel5/Intro/IntroCanvas/SkipButton"},
        {"at": 1.0, "do": "teleport", "path": "Hero", "position": [15, 6, 15]},
        {"at": 6.0, "do": "click", "path": "Canvas/LevelFailedMenu/Panel/RetryButton"}
    ])",
                            8);
    const double hit = when(lines, "log", "msg", "Collision Enter in Destroyer under city");
    ASSERT_GT(hit, 1.0);
    const double failed = shownAt(lines, "Canvas/LevelFailedMenu");
    // The menu follows the hit by two seconds and Retry is clicked at 6.0, so the fall has to end
    // before about 4 s for the click to find its button.
    EXPECT_NEAR(failed, hit + 2, 0.05);
    EXPECT_NE(failedReason(lines).find("fell to the street"), std::string::npos) << failedReason(lines);
    EXPECT_NEAR(when(lines, "timescale", "value", 0.0), failed, 0.001);
    // A retry loads the scene again with no "loading" scene in between, unlike going on to the
    // next mission.
    EXPECT_EQ(scenesOf(lines), (std::vector<std::string>{"Missions", "Missions"}));
    // The search starts at the Retry click, so a time scale of 1 set earlier in the run does not
    // count.
    EXPECT_GT(when(lines, "timescale", "value", 1.0, 6.0), 0);  // the retried level runs
    EXPECT_EQ(PlayerPositionManager::currentLevel, 5);
}

// The flight level flown, not teleported: the hero takes off from the start roof and is steered
// from cube to cube with the flight controls only (turn, forward, throttle), as a player would.
TEST_F(MissionScenes, TheFlightLevelIsFlownCubeToCube) {
    // This leaves 4.7 units between the cruising height and the highest roof.
    constexpr float kOverTheRoofs = 26;  // the highest roof is at 21.3
    PlayerPositionManager::currentLevel = 5;
    load("Missions");
    click("MissionLevel5/Intro/IntroCanvas/SkipButton");
    click("Canvas/ObjectivePanel/ReadyButton");
    click("HeroControls/WalkControls/TakeOff");
    auto* hero = engine.findObjectOfType<ThirdPersonCharacter>();
    ASSERT_NE(hero, nullptr);
    HelicopterController* flight = hero->hcc.get();
    ASSERT_NE(flight, nullptr);
    GameManager* gm = engine.findObjectOfType<GameManager>();
    std::vector<Ref<CubeHandler>> cubes;
    for (CubeHandler* c : engine.findObjectsOfType<CubeHandler>()) cubes.emplace_back(c);
    ASSERT_EQ(cubes.size(), 7u);

    // The limit is 14400 steps, or 240 s at 60 steps a second, so a flight that gets stuck ends in
    // failed checks instead of running on. The failed menu sets the time scale to 0, which also
    // ends the loop.
    for (int frame = 0; frame < 60 * 240 && timeScale() > 0; ++frame) {
        const Ref<CubeHandler>* next = nullptr;
        const Vec3 p = flight->HelicopterModel->position();
        float best = 1e9f;
        for (const auto& c : cubes)
            if (c && c->object().activeSelf()) {
                // The target is chosen afresh in every frame by straight-line distance, so the
                // cubes are taken in no fixed order and a collected one drops out by itself.
                const float d = glm::length(c->transform().position() - p);
                if (d < best) best = d, next = &c;
            }
        if (!next) break;
        const Vec3 to = (*next)->transform().position() - p;
        const Vec3 fwd = hero->transform().forward();
        // The angle comes from the cross and dot products on the ground plane. Facing (0, 0, 1)
        // with the cube towards (-1, 0, 0), the cross part is 1 and the dot part 0, which gives
        // +1.57, a quarter turn to the left.
        const float turn = std::atan2(fwd.x * to.z - fwd.z * to.x, fwd.x * to.x + fwd.z * to.z);  // + is left
        const float flat = std::hypot(to.x, to.z);
        // Within 0.08 radians, about 4.6 degrees, neither turn is pressed, which keeps the hero
        // from swinging to and fro across the line.
        flight->TurnLeftPressed = turn > 0.08f;
        flight->TurnRightPressed = turn < -0.08f;
        const Vec3 v = flight->HelicopterModel->velocity();
        // Forward is held only when roughly facing the cube, more than one unit away and slower
        // than 0.6 times the distance. At 10 units it is let go at a speed of 6, at 5 units
        // already at 3, so the approach slows down by itself.
        flight->isForwardPressed =
            std::fabs(turn) < 0.5f && flat > 1.0f && glm::dot(Vec3{v.x, 0, v.z}, fwd) < flat * 0.6f;
        // Throttle as a player works it: over the roofs while travelling, down onto the cube once
        // over it; up while below the height wanted or sinking, down while above it.
        const float wanted = flat > 4.0f ? std::max(to.y, kOverTheRoofs - p.y) : to.y;
        // Far from the cube, forward also waits for a height above 23, so the hero climbs clear of
        // the 21.3 roof before travelling.
        flight->isForwardPressed = flight->isForwardPressed && (flat <= 4.0f || p.y > kOverTheRoofs - 3);
        // Vertical speed is taken off to damp overshoot: 2 units below the wanted height but
        // rising at 3, the result is 2 - 2.4 = -0.4, and the throttle already goes down.
        const float climb = wanted - v.y * 0.8f;
        if (climb > 0.3f)
            flight->SpeedUpBtnPressedPointerDown();
        else if (climb < -0.3f)
            flight->SpeedABCBtnPressedPointerDown();
        else
            flight->SpeedUpBtnPressedPointerUp();
        step();
    }
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->ScoreText->text(), "7 / 7");
    EXPECT_TRUE(gm->levelCompleteMenu->activeSelf());
    EXPECT_FALSE(gm->levelFailedMenu->activeSelf());
}

}  // namespace
}  // namespace mischief::test
