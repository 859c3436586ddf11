// The guarded and driving mission levels played headless from the mission selection (or their own
// start): each to its complete menu, and each failure (a live laser, the camera's view, a wrong code,
// the countdown) to the failed menu.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "MissionsFixture.h"
#include "core/Transform.h"
#include "platform/animation/Animator.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief::test {
namespace {

// Plays four missions (levels 2, 3, 4 and 6) as timed scripts and checks when things happened.
// Most tests hand play a scene name, a JSON list of timed clicks, stick moves and teleports, and a
// run length, then search the returned lines for log messages and for objects shown or hidden.
// Runs that begin in MissionSelection set a progress pref and click a card, while runs that begin
// in Missions set PlayerPositionManager::currentLevel first. One bank test loads the scene itself
// and advances it in small steps to look at live objects.
class GuardedMissions : public MissionRunTest {
  protected:
    // Gives the time of the first log line at or after `after` whose message equals msg as a
    // whole, or -1 when there is none. Because of the -1, a plain lower bound such as
    // EXPECT_GT(..., 0) also fails when the message never came. Messages must be spelt here
    // exactly as they are logged, odd spellings included.
    static double logged(const std::vector<Line>& lines, const std::string& msg, double after = 0) {
        for (const Line& l : lines)
            if (l.t >= after && l.ev == "log" && l.body.value("msg", std::string()) == msg) return l.t;
        return -1;
    }
    // Counts over the whole run with the same whole-string match, so it can prove that something
    // happened exactly once or not at all, which logged cannot, as it stops at the first match.
    static int countLogged(const std::vector<Line>& lines, const std::string& msg) {
        int n = 0;
        for (const Line& l : lines)
            if (l.ev == "log" && l.body.value("msg", std::string()) == msg) ++n;
        return n;
    }
};

constexpr const char* kChatNext = "Canvas/ChatMenu/NextButton";

// Cards count one ahead of the level roots: the card Mission3 opens MissionLevel2, just as
// Mission4, Mission5 and Mission7 below open MissionLevel3, MissionLevel4 and MissionLevel6.
TEST_F(GuardedMissions, LabFromTheSelectionPastTheLasersToTheLiquid) {
    engine.prefs().setInt("levelThere", 1);
    const auto lines = play("MissionSelection", R"([
        {"at": 1.0, "do": "click", "path": "Canvas/Cards/Content/Mission3"},
        {"at": 4.0, "do": "click", "path": "MissionLevel2/Intro/IntroCanvas/SkipButton"},
        {"at": 4.5, "do": "click", "path": "Canvas/ObjectivePanel/ReadyButton"},
        {"at": 5.0, "do": "joystick", "x": 0, "y": 1},
        {"at": 6.5, "do": "joystick", "x": 0, "y": 0},
        {"at": 7.0, "do": "teleport", "path": "Hero", "position": [-30, 0, 33.6]},
        {"at": 9.0, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 9.5, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 10.0, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 10.5, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 15.0, "do": "click", "path": "Canvas/LevelCompleteMenu/Panel/NextButton"}
    ])",
                            16);
    EXPECT_GT(logged(lines, "Player positon2"), 0);
    // The hero walked in through the door: the alarm lights started blinking.
    EXPECT_GT(logged(lines, "Trigger Called"), 5.0);
    EXPECT_GT(shownAt(lines, "MissionLevel2/Task/Alarms/Alarm0", false), 5.0);
    // The first beam blinks on its timetable while the level plays.
    const double off = shownAt(lines, "MissionLevel2/Task/Lasers/Laser0", false);
    // Stops the test if the beam never went off, since off is the starting point of the next
    // search and -1 would let that search match an earlier moment. The beam must then stay dark
    // for two seconds.
    ASSERT_GT(off, 0);
    EXPECT_NEAR(shownAt(lines, "MissionLevel2/Task/Lasers/Laser0", true, off), off + 2, 0.05);
    // Four texts go with the four clicks from 9.0 to 10.5: three move the chat on and the last one
    // closes it, which is why the black-out is expected at 10.5.
    EXPECT_EQ(textsOf(lines, "Canvas/ChatMenu/ChatText").size(), 4u);
    const double blackOut = shownAt(lines, "Canvas/BlackOut");
    EXPECT_NEAR(blackOut, 10.5, 0.05);
    // 10.5 + 4 puts the complete menu at 14.5, so the script's click on its NextButton at 15.0
    // finds it open. Moving the chat clicks means moving that click and the run length too.
    EXPECT_NEAR(shownAt(lines, "Canvas/LevelCompleteMenu"), blackOut + 4, 0.05);
    EXPECT_EQ(countLogged(lines, "laser is hit"), 0);
    // This test writes only levelThere itself; levelFour is the pref the bank tests set before
    // they click Mission4.
    EXPECT_EQ(engine.prefs().getInt("levelFour"), 1);
}

TEST_F(GuardedMissions, WalkingIntoALiveLaserFailsTheLab) {
    // Picks the level for a run that skips the selection; it has to be set before the scene is
    // loaded.
    PlayerPositionManager::currentLevel = 2;
    const auto lines = play("Missions", R"([
        {"at": 0.5, "do": "click", "path": "MissionLevel2/Intro/IntroCanvas/SkipButton"},
        {"at": 1.0, "do": "click", "path": "Canvas/ObjectivePanel/ReadyButton"},
        {"at": 1.5, "do": "teleport", "path": "Hero", "position": [-30, 0, 24.5]}
    ])",
                            7);
    const double hit = logged(lines, "laser is hit");
    // The bound is the time of the teleport into the beam, so an earlier hit, or none at all (-1),
    // stops the test before hit is used as a reference time.
    ASSERT_GT(hit, 1.5);
    EXPECT_NEAR(shownAt(lines, "Canvas/LevelFailedMenu"), hit, 0.05);
    // The hero is left standing where he was hit until the run ends at 7 s, and the hit must still
    // be reported just once.
    EXPECT_EQ(countLogged(lines, "laser is hit"), 1);
    EXPECT_NE(failedReason(lines).find("laser"), std::string::npos) << failedReason(lines);
}

// The stick drives the car from 5.0 to 9.0 to prove the street can be driven; the teleports then
// put it exactly on the stop and on the drop-off, so the later times do not depend on where the
// drive ended.
TEST_F(GuardedMissions, PassengerPickedAtTheBusStopAndDroppedOff) {
    engine.prefs().setInt("levelSeven", 1);
    const auto lines = play("MissionSelection", R"([
        {"at": 0.2, "do": "click", "path": "Canvas/RightArrow"},
        {"at": 0.4, "do": "click", "path": "Canvas/RightArrow"},
        {"at": 0.6, "do": "click", "path": "Canvas/RightArrow"},
        {"at": 0.8, "do": "click", "path": "Canvas/RightArrow"},
        {"at": 1.0, "do": "click", "path": "Canvas/Cards/Content/Mission7"},
        {"at": 4.0, "do": "click", "path": "MissionLevel6/Intro/IntroCanvas/SkipButton"},
        {"at": 4.5, "do": "click", "path": "Canvas/ObjectivePanel/ReadyButton"},
        {"at": 5.0, "do": "joystick", "x": 0, "y": 1},
        {"at": 9.0, "do": "joystick", "x": 0, "y": 0},
        {"at": 10.5, "do": "teleport", "path": "MissionLevel6/Task/Car", "position": [16.5, 0.3, 14]},
        {"at": 23.5, "do": "teleport", "path": "MissionLevel6/Task/Car", "position": [-15, 0.3, 15]}
    ])",
                            27);
    const std::string task = "MissionLevel6/Task";
    EXPECT_GT(logged(lines, "Player positon6"), 0);
    // Driven up the street with the stick, the car passes the corner hint and reaches the stop.
    EXPECT_GT(logged(lines, "Trigger Called"), 5.0);
    EXPECT_GT(shownAt(lines, task + "/DriveCanvas/StopHint"), 5.0);
    EXPECT_GT(shownAt(lines, task + "/DriveCanvas/StopGauge"), 5.0);
    EXPECT_GT(shownAt(lines, task + "/BusStop/GreenLight"), 5.0);
    const double blackOut = shownAt(lines, task + "/DriveCanvas/BlackOut");
    // The car is put on the stop at 10.5 and has to stand there for five seconds: 10.5 + 5 = 15.5.
    // The taxi's parking below takes the same five seconds.
    EXPECT_NEAR(blackOut, 15.5, 0.1);
    const double boarded = logged(lines, "Car entered into bus station");
    EXPECT_NEAR(boarded, blackOut + 0.5, 0.05);
    EXPECT_NEAR(shownAt(lines, task + "/BusStop/WaitingPassenger", false), boarded, 0.05);
    EXPECT_NEAR(shownAt(lines, task + "/DriveCanvas/StopHint", false), boarded, 0.05);
    // The door's animation ends the boarding; the drop-off appears after the splash.
    const double dropOff = shownAt(lines, task + "/DropOff");
    EXPECT_GT(dropOff, boarded + 2.9);
    // The drop-off must be showing before the script puts the car on it at 23.5; a longer boarding
    // would need a later teleport and a longer run.
    EXPECT_LT(dropOff, 23.5);
    EXPECT_EQ(countLogged(lines, "Car entered into bus station"), 1);
    EXPECT_NEAR(shownAt(lines, "Canvas/LevelCompleteMenu"), 24.4, 0.1);
    EXPECT_GT(shownAt(lines, task + "/Delivered"), 23.5);
}

// A piece of a JSON array, not a whole one: the caller puts "[" before it and, because it ends in
// a comma, must add at least one more event before the closing "]".
constexpr const char* kBankStart = R"(
        {"at": 0.5, "do": "click", "path": "MissionLevel3/Intro/IntroCanvas/SkipButton"},
        {"at": 1.0, "do": "click", "path": "Canvas/ObjectivePanel/ReadyButton"},)";

TEST_F(GuardedMissions, BankCameraSwitchedOffThenTheFileFromTheLocker) {
    engine.prefs().setInt("levelFour", 1);
    const auto lines = play("MissionSelection", R"([
        {"at": 0.5, "do": "click", "path": "Canvas/RightArrow"},
        {"at": 0.7, "do": "click", "path": "Canvas/RightArrow"},
        {"at": 1.0, "do": "click", "path": "Canvas/Cards/Content/Mission4"},
        {"at": 4.0, "do": "click", "path": "MissionLevel3/Intro/IntroCanvas/SkipButton"},
        {"at": 4.5, "do": "click", "path": "Canvas/ObjectivePanel/ReadyButton"},
        {"at": 5.0, "do": "teleport", "path": "Hero", "position": [23.2, 0, -6.6]},
        {"at": 8.5, "do": "teleport", "path": "Hero", "position": [34.6, 0, 5.6]},
        {"at": 12.5, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 13.0, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 13.5, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 14.0, "do": "click", "path": "Canvas/ChatMenu/NextButton"}
    ])",
                            20);
    // About two seconds at the switch: the camera goes off.
    const double off = shownAt(lines, "MissionLevel3/Task/Cctv", false);
    // 101 × 0.02 is 2.02 s, so the camera goes off at about 7.02, well before the script moves the
    // hero to the locker at 8.5.
    EXPECT_NEAR(off, 5.0 + 101 * 0.02, 0.1);
    const double entered = logged(lines, "Start Breaking the lock");
    EXPECT_NEAR(entered, 8.5, 0.1);
    // With the lock started at about 8.5 the chat opens at about 11.5, ahead of the first chat
    // click at 12.5.
    EXPECT_NEAR(shownAt(lines, "Canvas/ChatMenu"), entered + 3, 0.05);
    EXPECT_EQ(countLogged(lines, "Caught by police"), 0);
    EXPECT_NEAR(shownAt(lines, "Canvas/LevelCompleteMenu"), 14.0 + 4, 0.1);
}

// The same way in as the test above, but the hero goes straight to the locker without the stop at
// the switch, so the camera is still on.
TEST_F(GuardedMissions, LingeringAtTheLockerInViewOfTheCameraFails) {
    engine.prefs().setInt("levelFour", 1);
    const auto lines = play("MissionSelection", R"([
        {"at": 0.5, "do": "click", "path": "Canvas/RightArrow"},
        {"at": 0.7, "do": "click", "path": "Canvas/RightArrow"},
        {"at": 1.0, "do": "click", "path": "Canvas/Cards/Content/Mission4"},
        {"at": 4.0, "do": "click", "path": "MissionLevel3/Intro/IntroCanvas/SkipButton"},
        {"at": 4.5, "do": "click", "path": "Canvas/ObjectivePanel/ReadyButton"},
        {"at": 5.0, "do": "teleport", "path": "Hero", "position": [34.6, 0, 5.6]}
    ])",
                            14);
    EXPECT_GT(logged(lines, "Player positon3"), 0);
    const double caught = logged(lines, "Caught by police");
    // The hero arrives at 5.0 and must be left alone for more than two seconds before he is
    // caught, so the bound is 7.0.
    ASSERT_GT(caught, 5.0 + 2.0);
    const auto panel = textsOf(lines, "Canvas/ChatMenu/ChatText");
    // back() on an empty vector is undefined, so an empty chat has to stop the test here.
    ASSERT_FALSE(panel.empty());
    EXPECT_EQ(panel.back(), "You didn't turn off the camera.");
    EXPECT_NEAR(shownAt(lines, "Canvas/LevelFailedMenu"), caught + 3, 0.05);
    EXPECT_EQ(failedReason(lines), "You didn't turn off the camera.");
    // Work on the lock does begin, and begins only once; being caught is what ends the attempt.
    EXPECT_EQ(countLogged(lines, "Start Breaking the lock"), 1);
}

// The guard camera by the vault, punched with the hero's own PUNCH button while he stands at it: a
// left punch breaks it (sparks), and the code shows from 1.5 s after it until 3 s after the last
// punch. A punch thrown away from it does nothing.
TEST_F(GuardedMissions, ThePunchButtonBreaksTheGuardCameraForTheCode) {
    PlayerPositionManager::currentLevel = 3;
    const std::string punch = "HeroControls/WalkControls/Attacks/Punch";
    // The taps are 0.7 s apart and all come after the teleport at 1.8, so the tap at 1.2 is the
    // only one thrown away from the camera.
    const std::vector<double> taps = {2.0, 2.7, 3.4, 4.1, 4.8, 5.5};
    std::string script = std::string("[") + kBankStart + R"(
        {"at": 1.2, "do": "click", "path": ")" + punch + R"("},
        {"at": 1.8, "do": "teleport", "path": "Hero", "position": [37.0, 0, -5.5]})";
    // Each tap brings its own leading comma, so the list stays valid JSON for any number of taps;
    // the closing "]" is added in the call to play.
    for (double t : taps)
        script += R"(, {"at": )" + std::to_string(t) + R"(, "do": "click", "path": ")" + punch + R"("})";
    const auto lines = play("Missions", script + "]", 10);
    const std::string cam = "MissionLevel3/Task/GuardCam/Broken", hint = "MissionLevel3/Task/BankCanvas/Hint";
    // One tap down the hall and six at the camera make seven punches; a tap swallowed by a punch
    // still under way would lower the count.
    EXPECT_EQ(countLogged(lines, "Punching"), 1 + static_cast<int>(taps.size())) << "every tap punched";
    const double broken = shownAt(lines, cam);
    ASSERT_GT(broken, 1.9) << "broken by a punch at the camera, not the one down the hall";
    // The left punches thrown at the camera (a left one sets "isPunchLF", a right one "isPunch").
    std::vector<double> breaks;
    // Counts how often the code was hidden and keeps the time of the latest one, which is checked
    // against the last left punch.
    int hintHidden = 0;
    double hiddenAt = -1;
    for (const Line& l : lines)
        if (l.t > 1.9 && l.ev == "anim" && l.body["param"] == "isPunchLF" && l.body["value"] == true)
            breaks.push_back(l.t);
        else if (l.ev == "active" && l.body["path"] == hint && l.body["value"] == false)
            ++hintHidden, hiddenAt = l.t;
    ASSERT_FALSE(breaks.empty());
    EXPECT_NEAR(broken, breaks.front(), 0.05) << "at the first left punch";
    int pauses = 0;  // the code goes away between punches more than 1.5 s apart, and only there
    // The code hides 3 s after a punch and the next punch shows it 1.5 s after itself, so it goes
    // dark between them only when they are more than 1.5 s apart. Left punches at 2.0 and 3.4
    // leave no gap; at 2.0 and 4.1 the code hides at 5.0 and returns at 5.6, one pause.
    for (size_t i = 1; i < breaks.size(); ++i) pauses += breaks[i] - breaks[i - 1] > 1.5 + 0.05;
    EXPECT_NEAR(shownAt(lines, cam, false, broken), broken + 1.5, 0.05) << "sparks, then the code";
    EXPECT_NEAR(shownAt(lines, hint, true), broken + 1.5, 0.05);
    EXPECT_NEAR(logged(lines, "password is showing"), broken + 1.5, 0.05);
    // One hide follows the last punch, and each pause adds one more.
    EXPECT_EQ(hintHidden, 1 + pauses) << "punches in a row keep it up, without a blink";
    EXPECT_NEAR(hiddenAt, breaks.back() + 3, 0.05);
    const auto digits = textsOf(lines, "MissionLevel3/Task/BankCanvas/Hint/Digits");
    ASSERT_FALSE(digits.empty());
    EXPECT_EQ(digits.back(), "51364");
}

// Shares one scripted visit to the vault, so the tests differ only in the code typed and in which
// menu must open.
class VaultCode : public GuardedMissions {
  protected:
    // Walks up to the vault, taps PASSWORD, types `code` and taps ENTER at 3.5 s.
    std::vector<Line> typeAtTheVault(const std::string& code) {
        PlayerPositionManager::currentLevel = 3;
        const auto lines = play("Missions", std::string("[") + kBankStart + R"(
            {"at": 1.5, "do": "teleport", "path": "Hero", "position": [36.4, 0, 0]},
            {"at": 2.5, "do": "click", "path": "MissionLevel3/Task/BankCanvas/PasswordButton"},
            {"at": 3.0, "do": "set", "path": "MissionLevel3/Task/BankCanvas/PasswordField", "component": "InputField",
             "field": "text", "value": ")" + code + R"("},
            {"at": 3.5, "do": "click", "path": "MissionLevel3/Task/BankCanvas/EnterButton"}
        ])",
                                5);
        EXPECT_GT(logged(lines, "enter ur pwd now"), 1.5);
        EXPECT_GT(logged(lines, "function passWordGet is called"), 2.4);
        EXPECT_EQ(countLogged(lines, "vlaue is " + code), 0);  // the code is never logged
        // The search starts at 3.0, when the code is put in, so a hide from before then cannot
        // pass for the one ENTER causes at 3.5.
        EXPECT_NEAR(shownAt(lines, "MissionLevel3/Task/BankCanvas/PasswordField", false, 3.0), 3.5, 0.05);
        return lines;
    }
};

TEST_F(VaultCode, TheRightCodeCompletes) {
    const auto lines = typeAtTheVault("51364");
    EXPECT_NEAR(shownAt(lines, "Canvas/LevelCompleteMenu"), 3.5, 0.05);
    // A negative time means the menu never appeared, so this checks that success does not open the
    // failed menu as well.
    EXPECT_LT(shownAt(lines, "Canvas/LevelFailedMenu"), 0);
}

// Four correct digits followed by a letter, so neither a partial match nor a number read from the
// leading digits may pass.
TEST_F(VaultCode, LettersFail) {
    const auto lines = typeAtTheVault("5136a");
    EXPECT_NEAR(shownAt(lines, "Canvas/LevelFailedMenu"), 3.5, 0.05);
    EXPECT_NE(failedReason(lines).find("Wrong code"), std::string::npos) << failedReason(lines);
    EXPECT_LT(shownAt(lines, "Canvas/LevelCompleteMenu"), 0);
}

// The correct five digits with a 0 added: comparing only the first five would wrongly accept
// 513640.
TEST_F(VaultCode, ASixthDigitFails) {
    const auto lines = typeAtTheVault("513640");
    EXPECT_NEAR(shownAt(lines, "Canvas/LevelFailedMenu"), 3.5, 0.05);
    EXPECT_LT(shownAt(lines, "Canvas/LevelCompleteMenu"), 0);
}

// Sets the animator flag directly instead of tapping PUNCH, so it checks the camera's reaction
// without depending on which hand the hero punches with.
TEST_F(GuardedMissions, ALeftPunchAtTheGuardCameraShowsTheVaultCodeForAMoment) {
    PlayerPositionManager::currentLevel = 3;
    load("Missions");
    click("MissionLevel3/Intro/IntroCanvas/SkipButton");
    click("Canvas/ObjectivePanel/ReadyButton");
    auto* hero = engine.findObjectOfType<ThirdPersonCharacter>();
    ASSERT_NE(hero, nullptr);
    SceneObject& hint = at("MissionLevel3/Task/BankCanvas/Hint");
    SceneObject& broken = at("MissionLevel3/Task/GuardCam/Broken");
    // Walking up to it does nothing; a left punch into it breaks it.
    hero->transform().setPosition({37.0f, 0, -5.5f});
    runFor(0.5f);
    EXPECT_FALSE(broken.activeSelf());
    // Takes the hero back out of reach, so that the flag is already set when he comes up to the
    // camera again.
    hero->transform().setPosition({33.0f, 0, -5.5f});
    runFor(0.5f);
    hero->m_Animator->setBool("isPunchLF", true);
    hero->transform().setPosition({37.0f, 0, -5.5f});
    runFor(0.2f);
    EXPECT_TRUE(broken.activeSelf());
    EXPECT_FALSE(hint.activeSelf());
    // 0.2 + 1.5 makes 1.7 s since he came back, just past the 1.5 s of sparks.
    runFor(1.5f);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_FALSE(broken.activeSelf());
    EXPECT_EQ(at("MissionLevel3/Task/BankCanvas/Hint/Digits").getComponent<Text>()->text(), "51364");
    // Now 3.2 s in total, just past the 3 s after which the code is hidden.
    runFor(1.5f);
    EXPECT_FALSE(hint.activeSelf());
}

TEST_F(GuardedMissions, TaxiParkedAtTheSafePointBeforeTheCountdownEnds) {
    PlayerPositionManager::currentLevel = 4;
    const auto lines = play("Missions", R"([
        {"at": 0.5, "do": "click", "path": "MissionLevel4/Intro/IntroCanvas/SkipButton"},
        {"at": 1.0, "do": "click", "path": "Canvas/ObjectivePanel/ReadyButton"},
        {"at": 2.0, "do": "teleport", "path": "MissionLevel4/Task/Taxi", "position": [-15, 0.3, -25]},
        {"at": 4.0, "do": "teleport", "path": "MissionLevel4/Task/Taxi", "position": [15, 0.3, 15]},
        {"at": 10.0, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 10.5, "do": "click", "path": "Canvas/ChatMenu/NextButton"},
        {"at": 11.0, "do": "click", "path": "Canvas/ChatMenu/NextButton"}
    ])",
                            16);
    const std::string task = "MissionLevel4/Task";
    // Leaving the rank started the clock, which counts down in whole seconds.
    EXPECT_NEAR(logged(lines, "Trigger Called"), 2.0, 0.05);
    const auto clock = textsOf(lines, task + "/TaxiCanvas/Clock/Text");
    ASSERT_GE(clock.size(), 2u);
    // The countdown is one minute and its first text already has a second gone, so 00:59 comes
    // first and not 01:00.
    EXPECT_EQ(clock[0], "00:59");
    EXPECT_EQ(clock[1], "00:58");
    EXPECT_NEAR(shownAt(lines, task + "/TaxiCanvas/ParkGauge"), 4.0, 0.05);
    const double blackOut = shownAt(lines, task + "/TaxiCanvas/BlackOut");
    // Parked at 4.0 and held for five seconds, which gives 9.0.
    EXPECT_NEAR(blackOut, 9.0, 0.05);
    // The tolerance is far tighter than elsewhere because the clock must vanish together with the
    // black-out, not merely soon after it.
    EXPECT_NEAR(shownAt(lines, task + "/TaxiCanvas/Clock", false), blackOut, 0.001);
    EXPECT_NEAR(logged(lines, "level complete"), blackOut + 0.5, 0.05);
    EXPECT_NEAR(shownAt(lines, "Canvas/ChatMenu"), blackOut + 0.5, 0.05);
    // The chat opens at about 9.5 and its third click comes at 11.0; four seconds later is 15.0,
    // as after the chats in the lab and the bank.
    EXPECT_NEAR(shownAt(lines, "Canvas/LevelCompleteMenu"), 15.0, 0.1);
    EXPECT_LT(shownAt(lines, "Canvas/LevelFailedMenu"), 0);
}

// The clock starts at about 5 s and runs for 60, so the run of 68 s leaves roughly three seconds
// for the failed menu to appear.
TEST_F(GuardedMissions, TaxiCountdownRunningOutFails) {
    engine.prefs().setInt("levelFive", 1);
    const auto lines = play("MissionSelection", R"([
        {"at": 0.5, "do": "click", "path": "Canvas/RightArrow"},
        {"at": 0.7, "do": "click", "path": "Canvas/RightArrow"},
        {"at": 1.0, "do": "click", "path": "Canvas/Cards/Content/Mission5"},
        {"at": 4.0, "do": "click", "path": "MissionLevel4/Intro/IntroCanvas/SkipButton"},
        {"at": 4.5, "do": "click", "path": "Canvas/ObjectivePanel/ReadyButton"},
        {"at": 5.0, "do": "teleport", "path": "MissionLevel4/Task/Taxi", "position": [-15, 0.3, -25]}
    ])",
                            68);
    const std::string task = "MissionLevel4/Task";
    EXPECT_GT(logged(lines, "Player positon4"), 0);
    const double started = logged(lines, "Trigger Called");
    ASSERT_GT(started, 5.0);
    // The hurry warning with about eleven seconds left, for five seconds.
    const double hurry = shownAt(lines, task + "/TaxiCanvas/Hurry");
    // (3600 - 700) / 60 is about 48.3 s after the start, which leaves about 11.7 of the 60
    // seconds.
    EXPECT_NEAR(hurry, started + (3600 - 700) / 60.0, 0.2);
    EXPECT_NEAR(shownAt(lines, task + "/TaxiCanvas/Hurry", false, hurry), hurry + 5, 0.1);
    const double up = logged(lines, "Time's Up . . . . .. . . . .  .");
    EXPECT_NEAR(up, started + 60, 0.2);
    const double failed = shownAt(lines, "Canvas/LevelFailedMenu");
    // The menu must come after the time's-up message, not with it, yet within half a second.
    EXPECT_GT(failed, up);
    EXPECT_LT(failed, up + 0.5);
    EXPECT_NE(failedReason(lines).find("Time's up"), std::string::npos) << failedReason(lines);
    const auto clock = textsOf(lines, task + "/TaxiCanvas/Clock/Text");
    ASSERT_FALSE(clock.empty());
    EXPECT_EQ(clock.back(), "00:00");
}

}  // namespace
}  // namespace mischief::test
