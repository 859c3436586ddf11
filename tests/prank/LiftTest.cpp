// Elevator levels: the lift's steps, display and arrow, the door cycle around the prank window, the
// press on and off the opponent's floor, and the door toggle.
#include <cmath>

#include "PrankFixture.h"

namespace mischief::test {
namespace {

// Rides a lift level from a chosen floor and measures when things happen. The lookup helpers turn
// recorded events into seconds since the moment returned by rideFrom().
class LiftTest : public PrankTest {
  public:
    // A lift level from `from` to the opponent's floor `to`, taken through its objective menu to
    // the last OK press (which starts the lift); returns that moment.
    double rideFrom(int from, int to, float stay = 4) {
        LevelSpec spec;
        spec.info.isLiftLevel = true;
        spec.info.currentLiftFloor = from;
        spec.info.clownStandingFloor = to;
        spec.info.liftStayingTime = stay;
        build(spec);
        startPrank();
        // Long enough for the delayed first help to be up. The checks that follow make sure the
        // menu stands at step 2, as otherwise the next two presses would not be the second help
        // and the start.
        runFor(2.1f);  // the composed floor help
        EXPECT_EQ(cpm->index, 2);
        cpm->objectiveMenuOkButton();  // s = 2: the second help
        EXPECT_EQ(cpm->objectiveText->text(), "help3");
        events.clear();
        // The clock is read after the clear and before the press, so whatever the press itself
        // records counts as 0 seconds.
        const double t0 = now();
        cpm->objectiveMenuOkButton();  // s = 3: the lift travels
        return t0;
    }
    // Gives the time of the first matching event relative to t0, or -1 when there is none. Tests
    // use that negative value to check that something did not happen, as in EXPECT_LT(..., 0).
    double at(const std::string& ev, const std::function<bool(const Event&)>& pred, double t0) const {
        auto hits = find(ev, pred);
        return hits.empty() ? -1 : hits.front()->t - t0;
    }
    double soundAt(const std::string& clipName, double t0) const {
        return at(
            "sound", [&](const Event& e) { return e.str("clip") == clipName; }, t0);
    }
    // The whole line has to match, so the number in a floor message is part of the search.
    double logAt(const std::string& line, double t0) const {
        return at(
            "log", [&](const Event& e) { return e.str("msg") == line; }, t0);
    }
    // Matches the value as well as the name, because the same bool is set to true on opening and
    // to false on closing.
    double doorAt(const std::string& param, bool value, double t0) const {
        return at(
            "anim",
            [&](const Event& e) {
                return e.str("path") == "LiftDoor" && e.str("param") == param && e.flag("value") == value;
            },
            t0);
    }
    double floorShownAt(const std::string& floor, double t0) const {
        return at(
            "text",
            [&](const Event& e) { return e.str("path") == "Canvas/FloorText" && e.str("value") == floor; },
            t0);
    }
    // The tests expect 270 degrees when the lift goes up and 90 when it goes down.
    float arrowAngle() const { return cpm->liftDirectionImage->transform().localEulerAngles().z; }
};

// Events can only fall on frames, so a delay may show up a frame late. The tolerance is one frame
// plus a millisecond, about 0.018 s.
#define EXPECT_AT(value, seconds) EXPECT_NEAR((value), (seconds), kFrame + 1e-3)

// The lift moves a floor every 3 s, so 1 to 3 takes 6 s and the door opens on arrival. The prank
// window opens 2 s later, at 8. The door closes after the staying time, 6 + 4 = 10, and the
// failure follows at 12.
TEST_F(LiftTest, TimelineFromTheLastOkToTheWindowsClose) {
    const double t0 = rideFrom(1, 3, 4);  // two floors up
    EXPECT_TRUE(needle->object().activeSelf());
    EXPECT_TRUE(cpm->isInvoking("increaseScaleOfNeedle"));
    // Compared exactly, because the line is logged within the press and no frame has passed.
    EXPECT_EQ(logAt("case 44", t0), 0);

    runFor(13);
    EXPECT_AT(floorShownAt("2", t0), 3);
    EXPECT_AT(logAt("Lift Moving Upward", t0), 3);
    EXPECT_AT(logAt("Show the current lift floor here 2", t0), 3);
    EXPECT_AT(floorShownAt("3", t0), 6);
    EXPECT_AT(logAt("stop the lift", t0), 6);
    EXPECT_AT(doorAt("isDoorOpen", true, t0), 6);
    EXPECT_AT(soundAt("door2", t0), 6);
    EXPECT_AT(soundAt("door0", t0), 6);
    EXPECT_AT(logAt("open", t0), 6);
    EXPECT_AT(soundAt("timer", t0), 8);
    EXPECT_AT(doorAt("isDoorClose", true, t0), 10);
    EXPECT_AT(doorAt("isDoorOpen", false, t0), 10);
    EXPECT_AT(soundAt("door1", t0), 10);
    EXPECT_AT(logAt("close", t0), 10);
    // After closing by itself the door is marked idle and not closed; a further toggle is what
    // brings back the closed state.
    EXPECT_TRUE(cpm->isElevatorDoorIdle);
    EXPECT_FALSE(cpm->isElevatorDoorClose);
    // The window closes 2 s after the door: prank failed, explanation 2.
    EXPECT_AT(at(
                  "active", [](const Event& e) { return e.str("path") == "Canvas/FailMenu"; }, t0),
              12);
    EXPECT_EQ(ui->prankFailedExplanation->text(), "too late");
    EXPECT_FALSE(cpm->isTimeToPrank);
    // The lift stepped only twice and the arrow points up.
    EXPECT_EQ(
        find("log",
             [](const Event& e) { return e.str("msg").rfind("Show the current lift floor here", 0) == 0; })
            .size(),
        2u);
    EXPECT_EQ(cpm->currentLiftFloor, 3);
    EXPECT_NEAR(arrowAngle(), 270, 1e-3);
    EXPECT_TRUE(cpm->liftDirectionImage->object().activeSelf());
}

// One floor takes 3 s, so the sound starts at 3 and is due to stop at 5.5. The checks at 5.4 and
// 5.6 s enclose that moment.
TEST_F(LiftTest, TheSecondOpeningSoundIsStoppedAfterTwoAndAHalfSeconds) {
    const double t0 = rideFrom(2, 3);
    runFor(3.1f);
    ASSERT_TRUE(prankSound->doorAudioSource);
    AudioSource* second = prankSound->doorAudioSource.get();
    EXPECT_EQ(second->clip->name, "door0");
    EXPECT_TRUE(second->isPlaying());
    runFor(2.3f);  // 5.4 s: not yet
    EXPECT_TRUE(second->isPlaying());
    runFor(0.2f);
    EXPECT_FALSE(second->isPlaying());
    (void)t0;
}

// The mirror of the upward ride: 5 becomes 4 at 3 s and 3 at 6 s, where the lift stops.
TEST_F(LiftTest, CountsDownWhenTheOpponentIsBelow) {
    const double t0 = rideFrom(5, 3);
    EXPECT_FALSE(cpm->isLiftMovingUp);
    runFor(6.5f);
    EXPECT_AT(logAt("Lift Moving Downward", t0), 3);
    EXPECT_AT(floorShownAt("4", t0), 3);
    EXPECT_AT(floorShownAt("3", t0), 6);
    EXPECT_AT(logAt("stop the lift", t0), 6);
    EXPECT_NEAR(arrowAngle(), 90, 1e-3);
}

// The lift takes its first step even when it is already on the right floor: 3 becomes 4 after 3 s
// and it stops there.
TEST_F(LiftTest, StartingOnTheOpponentsFloorStopsOneFloorAboveAndThePressFails) {
    const double t0 = rideFrom(3, 3);
    runFor(3.2f);
    EXPECT_AT(logAt("stop the lift", t0), 3);
    EXPECT_EQ(cpm->currentLiftFloor, 4);
    // The needle is placed at a known spot, yet the explanation is still the one about the floor,
    // so the floor outranks the meter.
    needleAt(0);
    prankButton->press();
    step();
    EXPECT_TRUE(ui->prankFailedMenu->activeSelf());
    EXPECT_EQ(ui->prankFailedExplanation->text(), "wrong floor");
}

// At 4 s the lift has made one step, from 1 to 2. The fail menu sets the time scale to 0, so game
// time stands still and the later steps do not come due.
TEST_F(LiftTest, APressWhileTravellingFailsAtOnceAndTheMenuStopsTheLift) {
    const double t0 = rideFrom(1, 4);
    runFor(4);
    prankButton->press();
    step();
    EXPECT_TRUE(ui->prankFailedMenu->activeSelf());
    EXPECT_EQ(ui->prankFailedExplanation->text(), "wrong floor");
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    runFor(10);
    EXPECT_EQ(cpm->currentLiftFloor, 2);  // the step due at 6 s is held by the paused game
    EXPECT_LT(floorShownAt("3", t0), 0);
}

TEST_F(LiftTest, APressAtTheFloorBeforeTheWindowStillPlaysTheOutcome) {
    const double t0 = rideFrom(2, 3);
    runFor(4);  // door opened at 3, the window opens at 5
    EXPECT_FALSE(cpm->isTimeToPrank);
    needleAt(-40);
    prankButton->press();
    // Runs to 9 s, past 7 s, when the door would have closed (opened at 3, staying 4), so the
    // missing "close" line means the call was cancelled and not just still to come.
    runFor(5);
    EXPECT_TRUE(ui->prankPassedMenu->activeSelf());
    EXPECT_EQ(ui->prankPassedExplanation->text(), "slight");
    EXPECT_LT(logAt("close", t0), 0) << "the door's close was cancelled by the press";
    EXPECT_FALSE(ui->prankFailedMenu->activeSelf());
}

TEST_F(LiftTest, ClosingAfterThePressDoesNothing) {
    rideFrom(2, 3);
    // Set by hand to stand for a press already made. With it, closing neither marks the door idle
    // nor schedules the end of the window.
    cpm->isStopSlider = true;
    cpm->closeElevatorDoor();
    EXPECT_FALSE(cpm->isElevatorDoorIdle);
    EXPECT_FALSE(cpm->isInvoking("timeToPrankOver"));
}

TEST_F(LiftTest, DoorToggleStepsThroughOpenCloseAndIdle) {
    // The stay of 20 s keeps a timed close out of the way, and cancelling the lift's steps leaves
    // the door to the toggle alone.
    rideFrom(2, 3, 20);
    cpm->cancelInvoke("manageLiftFloor");
    cpm->ObjectiveMenu->setActive(false);
    // Closed: opens, help 5 s later.
    cpm->doorToggleManager();
    EXPECT_TRUE(doorAnim->getBool("isDoorOpen"));
    EXPECT_FALSE(cpm->isElevatorDoorClose);
    // Stops just short of the 5 s delay; the next 0.2 s carries it over.
    runFor(4.9f);
    EXPECT_FALSE(cpm->ObjectiveMenu->activeSelf());
    runFor(0.2f);
    EXPECT_TRUE(cpm->ObjectiveMenu->activeSelf());
    // Open: help in 3 s and closes now.
    cpm->cancelInvoke("closeElevatorDoor");
    cpm->cancelInvoke("timeToPrankOver");
    cpm->doorToggleManager();
    EXPECT_TRUE(doorAnim->getBool("isDoorClose"));
    EXPECT_TRUE(cpm->isElevatorDoorIdle);
    EXPECT_TRUE(cpm->isInvoking("showHelp"));
    // The close has just scheduled the window's end again, so it is cancelled a second time.
    cpm->cancelInvoke("timeToPrankOver");
    // Idle: both bools off, closed again.
    cpm->doorToggleManager();
    EXPECT_FALSE(doorAnim->getBool("isDoorClose"));
    EXPECT_FALSE(doorAnim->getBool("isDoorOpen"));
    EXPECT_TRUE(cpm->isElevatorDoorClose);
    EXPECT_FALSE(cpm->isElevatorDoorIdle);
    EXPECT_EQ(find("log", [](const Event& e) { return e.str("msg") == "Toggle"; }).size(), 3u);
    EXPECT_EQ(find("log", [](const Event& e) { return e.str("msg") == "idle"; }).size(), 1u);
}

TEST_F(LiftTest, ChangePositionsMovesTheOpponentToItsSecondSpot) {
    rideFrom(2, 3);
    // The target gets a pose set by the test, so a match afterwards shows that both position and
    // turn were taken over from it.
    cpm->opponentTransform->transform().setPosition({4, 0, -2});
    cpm->opponentTransform->transform().setLocalEulerAngles({0, 90, 0});
    cpm->changePositions();
    const Vec3 p = opponentObj->transform().position();
    EXPECT_NEAR(glm::distance(p, Vec3(4, 0, -2)), 0, 1e-4);
    EXPECT_NEAR(opponentObj->transform().localEulerAngles().y, 90, 1e-3);
}

}  // namespace
}  // namespace mischief::test
