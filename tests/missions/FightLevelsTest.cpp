// The fight, drama and car levels played headless from the mission selection, as a player taps
// through them: the briefcase taken after the drama and before it, the street fight to the car and
// the ring and the same fight lost, the transforming car from the walk to the ring.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "MissionsFixture.h"
#include "missions/car/CarConvertionController.h"
#include "missions/car/CarManager.h"
#include "platform/ui/UiService.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief::test {
namespace {

// The scripted runs go through play, which returns the trace as lines of time, event and body. The
// helpers below search those lines for the moment something happened; what the tests read from the
// scene afterwards is the state in which the run left it.
class FightLevels : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        // Both classes keep state in static members, which a new fixture does not clear. It is
        // reset before and after, so a drive in one test does not carry over into another.
        CarManager::resetClassState();
        CarConvertionController::resetClassState();
    }
    void TearDown() override {
        CarManager::resetClassState();
        CarConvertionController::resetClassState();
        MissionsTest::TearDown();
    }
    // Starts mission `card` (1 to 9) from the selection, skips the intro and confirms the objective,
    // then plays `steps` (times from the start of the run).
    std::vector<Line> play(int card, const std::string& steps, float seconds) {
        std::filesystem::create_directories(dataDir);
        // The card counts from 1 while the array and the level objects count from 0: card 8
        // unlocks levelEight and plays MissionLevel7. A card outside 1 to 9 would index outside
        // the array.
        engine.prefs().setInt(kUnlockKeys[card - 1], 1);
        const std::string level = "MissionLevel" + std::to_string(card - 1);
        // The steps are pasted into the open JSON array after the ready click, so their text must
        // begin with a comma, or be empty, and must not close the array.
        const std::string script = R"([
            {"at": 0.5, "do": "call", "path": "Selection", "component": "LevelLockManager", "method": "startLevel",
             "arg": )" + std::to_string(card) + R"(},
            {"at": 3.5, "do": "click", "path": ")" + level + R"(/Intro/IntroCanvas/SkipButton"},
            {"at": 4.0, "do": "click", "path": "Canvas/ObjectivePanel/ReadyButton"})" +
                                   steps + "]";
        std::vector<Line> lines;
        const int index = engine.scenes().buildIndexOf("MissionSelection");
        // Each trace entry is kept whole as the body, with ut and ev copied out, so the helpers
        // can filter by event before they read keys that belong to that event.
        for (auto& j : playHeadless(engine, script, seconds, (dataDir / "trace.jsonl").string(), index))
            lines.push_back({j["ut"].get<double>(), j["ev"].get<std::string>(), j});
        for (const Line& l : lines)
            if (l.ev == "log") {
                // An error in the log fails the test even if the mission itself ends as expected.
                // A line without a level does not count as an error.
                EXPECT_NE(l.body.value("level", std::string()), "error") << l.body.dump();
            }
        return lines;
    }
    // Taps on `path` every `every` seconds from `from` to `to`.
    static std::string taps(const std::string& path, double from, double to, double every) {
        // The start is included and the end is not: 4.5 to 14.4 every 0.4 gives 25 taps, the last
        // at 14.1. Each tap starts with a comma so it can be appended to a script. The interval
        // must be above zero or the loop does not end.
        std::ostringstream s;
        for (double t = from; t < to; t += every)
            s << R"(, {"at": )" << t << R"(, "do": "click", "path": ")" << path << R"("})";
        return s.str();
    }
    static double first(const std::vector<Line>& lines, const std::string& ev, const std::string& key,
                        const nlohmann::json& value) {
        // The key is tested first because the body is const, and nlohmann's const operator[] must
        // not be asked for an absent key. The result is the earliest match in trace order, or -1,
        // which the tests also use to say that something did not happen.
        for (const Line& l : lines)
            if (l.ev == ev && l.body.contains(key) && l.body[key] == value) return l.t;
        return -1;
    }
    static int count(const std::vector<Line>& lines, const std::string& msg) {
        int n = 0;
        for (const Line& l : lines) n += l.ev == "log" && l.body["msg"] == msg;
        return n;
    }
    static double shownAt(const std::vector<Line>& lines, const std::string& path, bool value = true) {
        // With value false this finds the first time the object was hidden. It stops at the first
        // match, so a second showing needs its own loop, as in the transforming car's test.
        for (const Line& l : lines)
            if (l.ev == "active" && l.body["path"] == path && l.body["value"] == value) return l.t;
        return -1;
    }
    static std::vector<std::string> textsOf(const std::vector<Line>& lines, const std::string& path) {
        std::vector<std::string> out;
        for (const Line& l : lines)
            if (l.ev == "text" && l.body["path"] == path) out.push_back(l.body["value"].get<std::string>());
        return out;
    }
    float xScale(const std::string& path) { return at(path).transform().localScale().x; }

    static constexpr const char* kUnlockKeys[] = {"levelOne", "levelTwo", "levelThree", "levelFour", "levelFive",
                                                  "levelSix", "levelSeven", "levelEight", "levelNine"};
};

TEST_F(FightLevels, TheBriefcaseTakenWhileTheChasersRunOpensTheChat) {
    // Distract at 4.5 s starts the music, and the chasers are let go 5 s after it, at about 9.5 s.
    // The hero is set down elsewhere at 10.5 s, jumps to the briefcase at 13 s and presses through
    // the three lines of the chat by 15 s.
    const auto lines = play(2, R"(,
        {"at": 4.5, "do": "click", "path": "MissionLevel1/Fight/DramaCanvas/Distract"},
        {"at": 10.5, "do": "teleport", "path": "Hero", "position": [6, 0, 12]},
        {"at": 13.0, "do": "teleport", "path": "Hero", "position": [0, 0, 7.3]},
        {"at": 14.0, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 14.5, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 15.0, "do": "click", "path": "Canvas/ChatMenu/NextButton"})",
                            20);
    const double music = first(lines, "log", "msg", "Music is played");
    ASSERT_GT(music, 4);
    EXPECT_NEAR(shownAt(lines, "MissionLevel1/Fight/Person1/HealthBar") - music, 5, 0.05) << "released 5 s later";
    EXPECT_NEAR(shownAt(lines, "MissionLevel1/Fight/DramaCanvas/Distract", false) - music, 5, 0.05);
    // They walked off their meeting after the hero on the mesh, at their agents' speed.
    for (const char* p : {"MissionLevel1/Fight/Person1", "MissionLevel1/Fight/Person2"}) {
        EXPECT_EQ(at(p).tag(), "Enemy");
        double fastest = 0, firstStep = -1;
        for (const Line& l : lines)
            if (l.ev == "anim" && l.body["path"] == p && l.body["param"] == "Speed") {
                fastest = std::max(fastest, l.body["value"].get<double>());
                // Stays at -1 if no Speed was traced, and the check against the release time then
                // fails.
                if (firstStep < 0) firstStep = l.t;
            }
        EXPECT_GT(fastest, 2.0) << p;
        EXPECT_NEAR(firstStep - music, 5, 0.1) << p;
    }
    EXPECT_EQ(count(lines, "briefcase is stolen"), 1);
    EXPECT_EQ(count(lines, "we have met with the agent Charlie"), 1);
    const auto chat = textsOf(lines, "Canvas/ChatMenu/ChatText");
    ASSERT_EQ(chat.size(), 3u);
    EXPECT_EQ(chat[0], "Weldone Agent X, You did a wonderful Job!!!");
    // The last press is at 15 s; 3 s of black-out and 1 s more put the menu at about 19 s.
    EXPECT_GT(shownAt(lines, "Canvas/LevelCompleteMenu"), 18.9);
    EXPECT_EQ(shownAt(lines, "Canvas/LevelFailedMenu"), -1);
}

TEST_F(FightLevels, TheBriefcaseTakenBeforeTheDramaFailsTheMission) {
    // Straight up the path to the case with the stick, nobody distracted.
    const auto lines = play(2, R"(,
        {"at": 4.5, "do": "joystick", "x": 0, "y": 1},
        {"at": 9.0, "do": "joystick", "x": 0, "y": 0})",
                            13);
    const double failedLine = first(lines, "text", "value", "You are supposed to distract your opponents first");
    ASSERT_GT(failedLine, 4.5) << "the hero reached the case";
    EXPECT_EQ(count(lines, "Music is played"), 0);
    EXPECT_NEAR(shownAt(lines, "Canvas/LevelFailedMenu") - failedLine, 3, 0.05);
    EXPECT_EQ(shownAt(lines, "Canvas/LevelCompleteMenu"), -1);
    // In the chase their tag is Enemy; Untagged shows that they were not let go.
    EXPECT_EQ(at("MissionLevel1/Fight/Person1").tag(), "Untagged") << "they never moved";
}

TEST_F(FightLevels, TheStreetFightEndsInTheCarAtTheRing) {
    const std::string punch = "HeroControls/WalkControls/Attacks/Punch";
    // The punches run from 4.5 to 14.1 s, and the forward axis is held from 17 s. By then the
    // fight must be won and the 1 s black-out over, so that there is a car to drive.
    const auto lines = play(8, R"(,
        {"at": 4.2, "do": "teleport", "path": "Hero", "position": [-15.5, 0, 9.2]})" +
                                   taps(punch, 4.5, 14.4, 0.4) + R"(,
        {"at": 17.0, "do": "axis", "name": "Vertical", "value": 1})",
                            26);
    EXPECT_EQ(count(lines, "Gangster health bar: 0"), 3) << "each of the three died once";
    EXPECT_EQ(PlayerPositionManager::enemiesCount, 0);
    // Gangster2's health bar serves as the clock for the ending. The black-out has to begin within
    // 0.02 s of its disappearing, so the figures hold only if he is the last of the three to fall.
    const double lastDeath = shownAt(lines, "MissionLevel7/Fight/Gangster2/HealthBar", false);
    ASSERT_GT(lastDeath, 4.5);
    EXPECT_NEAR(shownAt(lines, "MissionLevel7/Fight/BlackOutCanvas/BlackOut") - lastDeath, 0, 0.02)
        << "\"ConvertCar\" started the 1 s black-out";
    EXPECT_NEAR(shownAt(lines, "MissionLevel7/Fight/Car") - lastDeath, 1, 0.05);
    EXPECT_NEAR(shownAt(lines, "Hero", false) - lastDeath, 1, 0.05);
    EXPECT_EQ(shownAt(lines, "MissionLevel7/Fight/FightWon"), -1) << "the car, not the level-complete banner";
    // The bar grows with damage, from 0.01 towards the 2 at which the hero is beaten. Above 0.5
    // means the gangsters really hit him, below 2 that he got through.
    const float heroBar = xScale("MissionLevel7/Fight/FightCanvas/Controls/HeroBar/Frame/Damage");
    EXPECT_GT(heroBar, 0.5f) << "three gangsters punched back";
    EXPECT_LT(heroBar, 2.0f);
    EXPECT_GT(first(lines, "log", "msg", "inside the triggerEnterCar"), 17);
    EXPECT_GT(shownAt(lines, "Canvas/LevelCompleteMenu"), 17);
    EXPECT_EQ(shownAt(lines, "Canvas/LevelFailedMenu"), -1);
}

TEST_F(FightLevels, StandingInTheGangWithoutFightingBackFailsTheStreetFight) {
    const auto lines = play(8, R"(,
        {"at": 4.2, "do": "teleport", "path": "Hero", "position": [-15.5, 0, 9.2]})",
                            26);
    // Together they add 0.0018 a frame, and the way from 0.01 to 2 is 1.99, so it takes about 1106
    // frames, or 18.4 s at 60 frames a second. Counted from the teleport at 4.2 s, the failure is
    // due at 22.6 s, inside the 26 s run.
    const double failed = shownAt(lines, "Canvas/LevelFailedMenu");
    // Three gangsters at 0.0006 a frame each take the bar from 0.01 to 2 in about 18.4 s.
    EXPECT_NEAR(failed, 4.2 + 18.4, 0.5);
    EXPECT_EQ(count(lines, "player is killed"), 1);
    EXPECT_GT(first(lines, "text", "value", "You were beaten. Punch and kick back before your bar fills up."), failed - 0.05) << "the menu says why";
    // Not an exact 2, as the last frame's damage may carry the bar past it.
    EXPECT_GE(xScale("MissionLevel7/Fight/FightCanvas/Controls/HeroBar/Frame/Damage"), 2.0f);
    EXPECT_EQ(shownAt(lines, "Canvas/LevelCompleteMenu"), -1);
}

TEST_F(FightLevels, TheTransformingCarIsEnteredDrivenTurnedRobotAndBackToTheRing) {
    // Each button press waits for the change before it to finish: entering takes 1 s (6.5 to 7.5),
    // each transformation 2.5 s (11.5 to 14.0 and 16.5 to 19.0), and the second entry, pressed at
    // 20.5 s, is over at 21.5 s, before the axis is pushed at 22 s. The null at 9.5 s lets the
    // axis go.
    const auto lines = play(9, R"(,
        {"at": 4.2, "do": "joystick", "x": 0, "y": 1},
        {"at": 6.0, "do": "joystick", "x": 0, "y": 0},
        {"at": 6.5, "do": "click", "path": "MissionLevel8/Fight/EnterCanvas/Enter"},
        {"at": 8.0, "do": "axis", "name": "Vertical", "value": 1},
        {"at": 9.5, "do": "axis", "name": "Vertical", "value": null},
        {"at": 11.5, "do": "click", "path": "MissionLevel8/Fight/CarControls/ToRobot"},
        {"at": 14.5, "do": "joystick", "x": 0, "y": 1},
        {"at": 16.0, "do": "joystick", "x": 0, "y": 0},
        {"at": 16.5, "do": "click", "path": "MissionLevel8/Fight/RobotSystem/RobotControls/ToCar"},
        {"at": 19.5, "do": "click", "path": "MissionLevel8/Fight/CarControls/Exit"},
        {"at": 20.5, "do": "click", "path": "MissionLevel8/Fight/EnterCanvas/Enter"},
        {"at": 22.0, "do": "axis", "name": "Vertical", "value": 1})",
                            30);
    const double entered = shownAt(lines, "MissionLevel8/Fight/EnterCanvas/Enter");
    ASSERT_GT(entered, 4.2) << "the enter button showed at the car";
    EXPECT_LT(entered, 6.5);
    EXPECT_NEAR(shownAt(lines, "MissionLevel8/Fight/CarSystem") - 6.5, 1, 0.05) << "1 s black-out";
    EXPECT_NEAR(shownAt(lines, "MissionLevel8/Fight/CarControls/Exit") - 6.5, 0, 0.05) << "driving";
    EXPECT_NEAR(shownAt(lines, "MissionLevel8/Fight/RobotSystem") - 11.5, 2.5, 0.05);
    EXPECT_NEAR(first(lines, "log", "msg", "Set robo positioin"), 11.5, 0.05);
    EXPECT_NEAR(first(lines, "log", "msg", "set car postion"), 16.5, 0.05);
    // CarSystem is first shown at about 7.5 s, on entering, and shownAt would return that moment.
    // The search for its return therefore starts after 17 s.
    double backToCar = -1;
    for (const Line& l : lines)
        if (backToCar < 0 && l.t > 17 && l.ev == "active" && l.body["path"] == "MissionLevel8/Fight/CarSystem" &&
            l.body["value"] == true)
            backToCar = l.t;
    EXPECT_NEAR(backToCar - 16.5, 2.5, 0.05);
    // Out of the car and back in: the walking hero returns with his camera, the exit button goes.
    double heroBack = -1, exitGone = -1;
    for (const Line& l : lines) {
        // The last comparison keeps the hero being shown and other objects being hidden: for Hero
        // the path test is true, so the value must be true; for the exit button it is false, so
        // the value must be false.
        if (l.t < 19 || l.ev != "active" || l.body["value"] != (l.body["path"] == "Hero")) continue;
        if (l.body["path"] == "Hero" && heroBack < 0) heroBack = l.t;
        if (l.body["path"] == "MissionLevel8/Fight/CarControls/Exit" && exitGone < 0) exitGone = l.t;
    }
    EXPECT_NEAR(heroBack, 19.5, 0.05);
    EXPECT_NEAR(exitGone, 19.5, 0.05) << "the next frame after the driving flag cleared";
    EXPECT_GT(shownAt(lines, "Canvas/LevelCompleteMenu"), 22);
    EXPECT_TRUE(CarManager::isDriving) << "back in the car at the ring";
    EXPECT_EQ(CarConvertionController::cont, 1);
}

// The attack buttons are the hero's: shown in the levels that fight, gone while he flies (a tap
// there does nothing), back when he lands.
TEST_F(FightLevels, AttackButtonsGoWhileTheHeroFlies) {
    const std::string attacks = "HeroControls/WalkControls/Attacks";
    // The order matters for what follows: the scene left loaded is level 7, where the attack
    // buttons are shown, and the flight is tried in it.
    for (int level : {0, 3, 7}) {
        SCOPED_TRACE(level);
        PlayerPositionManager::currentLevel = level;
        load("Missions");
        click("MissionLevel" + std::to_string(level) + "/Intro/IntroCanvas/SkipButton");
        click("Canvas/ObjectivePanel/ReadyButton");
        EXPECT_EQ(at(attacks).activeInHierarchy(), level != 0) << "only where there is something to hit";
    }
    auto* hero = engine.findObjectOfType<ThirdPersonCharacter>();
    ASSERT_NE(hero, nullptr);
    click("HeroControls/WalkControls/TakeOff");
    for (const char* b : {"Punch", "Kick", "Combo"}) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(at(attacks + "/" + b).activeInHierarchy());
        std::string why;
        EXPECT_FALSE(engine.service<UiService>()->click(at(attacks + "/" + b), &why)) << "a hidden button";
    }
    // A few frames, so that a tap taken after all would have had time to raise one of the flags.
    step(3);
    EXPECT_FALSE(hero->isPunching || hero->isKicking || hero->isComboKicking);
    runFor(1);
    click("HeroControls/FlightControls/Land");
    step();
    EXPECT_TRUE(at(attacks + "/Punch").activeInHierarchy()) << "back on landing";
    click(attacks + "/Punch");
    EXPECT_TRUE(hero->isPunching);
}

// Out of the car after a drive: the hero stands beside the car, not in it and not where he got
// in; the car stays where it was left, and ENTER CAR takes him back into it there.
TEST_F(FightLevels, GettingOutOfTheCarStandsTheHeroBesideIt) {
    PlayerPositionManager::currentLevel = 8;
    load("Missions");
    const std::string f = "MissionLevel8/Fight/";
    click("MissionLevel8/Intro/IntroCanvas/SkipButton");
    click("Canvas/ObjectivePanel/ReadyButton");
    // Puts the hero 3 units from where the car starts, close enough to be offered the enter
    // button. The 1.5 s after the click covers the 1 s black-out.
    at("Hero").transform().setPosition({15, 0, 11});
    runFor(0.5f);
    click(f + "EnterCanvas/Enter");
    runFor(1.5f);
    ASSERT_TRUE(at(f + "CarSystem").activeSelf());
    engine.input().overrideAxis("Vertical", 1);
    // Steering as well as throttle, so the car ends up turned and the place beside it has to
    // follow its heading.
    engine.input().overrideAxis("Horizontal", 0.4f);
    runFor(2.5f);
    engine.input().overrideAxis("Vertical", std::nullopt);
    engine.input().overrideAxis("Horizontal", std::nullopt);
    // The car has to come to rest, because the position noted next is compared to within 0.01
    // after the exit.
    runFor(2);
    const Transform& car = at(f + "CarSystem/Car").transform();
    const Vec3 parkedAt = car.position();
    ASSERT_GT(glm::length(parkedAt - Vec3{15, 0.3f, 8}), 4) << "the car was driven off";
    click(f + "CarControls/Exit");
    step(2);

    const Vec3 hero = at("Hero").transform().position();
    // The offset is turned into the car's own axes, since the car no longer faces the way it
    // started. Outside the car means beyond it on at least one axis, over 1.2 in x or 2.4 in z:
    // (1.5, 0) passes, (1.0, 2.0) does not.
    const Vec3 local = glm::inverse(car.rotation()) * (hero - parkedAt);
    EXPECT_TRUE(std::fabs(local.x) > 0.9f + 0.3f || std::fabs(local.z) > 2.1f + 0.3f)
        << "not inside the car: " << local.x << ", " << local.z;
    EXPECT_LT(std::hypot(local.x, local.z), 3.5f) << "beside it";
    EXPECT_NEAR(hero.y, 0, 0.15f) << "on the street";
    // ParkedCar is an object apart from the driven CarSystem/Car. After the exit it has to stand
    // where the driven one stopped; height is left out of the comparison.
    const SceneObject& parked = at(f + "ParkedCar");
    EXPECT_TRUE(parked.activeInHierarchy()) << "the car stays";
    EXPECT_LT(std::hypot(parked.transform().position().x - parkedAt.x, parked.transform().position().z - parkedAt.z),
              0.01f);
    EXPECT_FALSE(at(f + "CarSystem").activeSelf());
    runFor(0.5f);
    ASSERT_TRUE(at(f + "EnterCanvas/Enter").activeInHierarchy()) << "ENTER CAR offered beside it";
    click(f + "EnterCanvas/Enter");
    runFor(1.5f);
    EXPECT_TRUE(at(f + "CarSystem").activeSelf());
    // The driven car must come back where it was parked and not at its starting point, which lies
    // more than 4 units away.
    EXPECT_LT(glm::length(at(f + "CarSystem/Car").transform().position() - parkedAt), 0.3f)
        << "back in where it was left";
    EXPECT_FALSE(at("Hero").activeSelf());
}

}  // namespace
}  // namespace mischief::test
