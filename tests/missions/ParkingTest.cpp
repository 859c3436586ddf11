// Driving tasks: the 5 s stay in a parking spot and at a bus stop, the passenger counted once, the
// map's edge marker on its circle, the hint on contact and the relay's 3 s guard.
#include <string>

#include "MissionsFixture.h"
#include "core/Engine.h"
#include "core/Transform.h"
#include "missions/completion/GameCompleteScript.h"
#include "missions/parking/CollisionAndTriggerHandler.h"
#include "missions/parking/MapPoint.h"
#include "missions/parking/MidPoint.h"
#include "missions/parking/ParkingController.h"
#include "missions/parking/PickPassenger.h"
#include "missions/parking/collisionDetection.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace mischief::test {
namespace {

// Fixture shared by the parking, marker, hint and relay tests. It wires a spot to a completion
// chat and to a car body tagged "Player", with the gauge, the black-outs and the chat menu hidden
// at first, so whatever shows later was switched on by the code under test. Tests feed contacts in
// through enter and leave and move time with wait.
class Parking : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        gm = &controller();
        SceneObject& chatHolder = make("GameComplete");
        chat = chatHolder.addComponent<GameCompleteScript>();
        chat->gm = gm;
        chat->chatMenu = &hidden("ChatMenu");
        chat->chatText = &label("ChatText");
        chat->BlackOutHandler = &hidden("ChatBlackOut");
        // Next is created as a child of the chat menu, so chatMenu has to be assigned before this
        // line.
        chat->nextButton = make("Next", chat->chatMenu.get()).addComponent<Button>();
        car = &body("Player", "Car");
        spotObj = &make("Spot");
        spot = spotObj->addComponent<ParkingController>();
        spot->Parking = &hidden("Gauge");
        gauge = spot->Parking->addComponent<Image>();
        spot->BlackOut = &hidden("BlackOut");
        spot->GameComplete = &chatHolder;
        // One frame runs before a test sends contacts, so the components added above have started
        // by then.
        step();
    }
    // Calls the exit handler on each component of the trigger directly. No physics overlap is
    // involved, so a test can let a body leave that had not entered before.
    void leave(SceneObject& trigger, Collider& other) {
        for (const auto& c : trigger.components()) c->onTriggerExit(other);
    }
    GameManager* gm = nullptr;
    GameCompleteScript* chat = nullptr;
    Collider* car = nullptr;
    SceneObject* spotObj = nullptr;
    ParkingController* spot = nullptr;
    Image* gauge = nullptr;
};

// Follows one whole stay. The gauge fills in proportion to time, so 2.5 s of 5 s gives 0.5; at 5 s
// the gauge gives way to the black-out, and about half a second later the black-out gives way to
// the chat.
TEST_F(Parking, FiveSecondsInTheSpotFillTheGaugeThenBlackOutThenTheChat) {
    enter(*spotObj, *car);
    EXPECT_TRUE(shown(spot->Parking));
    wait(2.5f);
    EXPECT_NEAR(gauge->fillAmount, 0.5f, 0.02f);
    wait(2.45f);
    EXPECT_FALSE(shown(spot->BlackOut));
    // The two waits add up to 4.95 s, so subtracting that gives the moment of entry. The loop then
    // goes frame by frame to find when the black-out starts, and its limit of 6 s makes a spot
    // that does not fire fail the check below instead of hanging the run.
    const double entered = now() - 4.95;
    while (!shown(spot->BlackOut) && now() < entered + 6) step();
    EXPECT_NEAR(now() - entered, 5.0, 0.02);  // the first frame at which the stay reaches 5 s
    EXPECT_FALSE(shown(spot->Parking));
    EXPECT_TRUE(shown(spot->BlackOut));
    EXPECT_FALSE(spot->TimeStarted);
    // The checks at 0.45 s and 0.55 s enclose the half second of black-out: the chat must still be
    // closed at the first and open at the second.
    wait(0.45f);
    EXPECT_FALSE(chat->chatMenu->activeSelf());
    wait(0.1f);
    EXPECT_FALSE(shown(spot->BlackOut));
    EXPECT_TRUE(chat->chatMenu->activeSelf());
    // Counting the log line, and not just looking for it, would reveal a completion that ran
    // twice.
    EXPECT_EQ(countLog("level complete"), 1);
}

// An exit resets the stay without looking at who leaves. The second pass has a body tagged "car"
// leave while the player's car is still in the spot, and the timer drops to 0 all the same.
TEST_F(Parking, LeavingEarlyLosesTheStayWhoeverLeaves) {
    Collider& otherCar = body("car", "OtherCar");
    for (Collider* leaver : {car, &otherCar}) {
        SCOPED_TRACE(leaver->object().name());
        enter(*spotObj, *car);
        wait(4.9f);
        leave(*spotObj, *leaver);
        EXPECT_FALSE(shown(spot->Parking));
        EXPECT_EQ(spot->TimeValue, 0);
        // 4.9 s plus this second is past 5 s, so a timer that had gone on running after the exit
        // would have brought the black-out by now.
        wait(1);
        EXPECT_FALSE(shown(spot->BlackOut));
        enter(*spotObj, *car);
        // Had the first 4.9 s been kept, the black-out would come 0.1 s into this second stay.
        // Staying dark for another 4.9 s shows that counting began at 0.
        wait(4.9f);
        EXPECT_FALSE(shown(spot->BlackOut));  // a full 5 s again
        EXPECT_LT(gauge->fillAmount, 1);
        // Empties the gauge again so that the next leaver starts from the same state.
        leave(*spotObj, *car);
    }
}

TEST_F(Parking, ObjectsWithAnotherTagDoNothing) {
    // "MyPlayer" and "PlayerCar" both contain "Player", so a tag test that accepted part of a name
    // would let them through. The empty string stands for a body with no useful tag.
    for (const char* tag : {"MyPlayer", "car", "PlayerCar", ""}) {
        SCOPED_TRACE(tag);
        enter(*spotObj, body(tag, std::string("Other") + tag));
        // Longer than the 5 s stay, so a timer started by mistake would have finished within it.
        wait(6);
        EXPECT_FALSE(shown(spot->Parking));
        EXPECT_FALSE(spot->TimeStarted);
        EXPECT_FALSE(chat->chatMenu->activeSelf());
    }
}

// Adds a bus stop to the parking scene and reuses its car. The stop's ParkingController field
// holds a scene object with the gauge image, not the component class of the same name. The
// passenger is a pair of objects: one waiting, one boarding, swapped by the stop through its two
// lists.
class BusStop : public Parking {
  protected:
    void SetUp() override {
        Parking::SetUp();
        stopObj = &make("BusStop");
        stop = stopObj->addComponent<PickPassenger>();
        // Made visible on purpose: the test then sees that the stop hides its gauge by itself.
        stop->ParkingController = &make("StopGauge");
        stop->ParkingController->addComponent<Image>();
        stop->BlackOut = &hidden("StopBlackOut");
        waiting = &make("WaitingPassenger");
        boarding = &hidden("BoardingPassenger");
        // The lists are named after the state their objects end up in at boarding: those in
        // inactiveObjects are switched off, those in activeObjects on.
        stop->inactiveObjects = {waiting};
        stop->activeObjects = {boarding};
        PickPassenger::IsPassengerPicked = true;  // left from a previous scene load
        step();
    }
    SceneObject* stopObj = nullptr;
    PickPassenger* stop = nullptr;
    SceneObject* waiting = nullptr;
    SceneObject* boarding = nullptr;
};

// Boarding and counting are separate steps. The stay and the black-out swap the lists, but
// IsPassengerPicked stays false until the door animation has ended, and after that a new entry no
// longer starts a stay.
TEST_F(BusStop, StayBlackOutBoardingThenCountedOnce) {
    EXPECT_FALSE(PickPassenger::IsPassengerPicked);  // cleared by the stop's first frame
    EXPECT_FALSE(shown(stop->ParkingController));
    enter(*stopObj, *car);
    EXPECT_TRUE(shown(stop->ParkingController));
    wait(5.05f);
    EXPECT_TRUE(shown(stop->BlackOut));
    wait(0.5f);
    EXPECT_FALSE(shown(stop->BlackOut));
    EXPECT_FALSE(waiting->activeSelf());
    EXPECT_TRUE(boarding->activeSelf());
    EXPECT_EQ(countLog("Car entered into bus station"), 1);
    EXPECT_FALSE(PickPassenger::IsPassengerPicked);

    // The door animation reaching its end counts the passenger and swaps the lists back.
    stop->doorClosed = boarding->addComponent<Animator>();
    // The controller has a single state, "Finished", which is also its default, so the animator
    // counts as finished without a clip being played. The state names no motion, so the loader
    // callback can return null.
    stop->doorClosed->controller = AnimatorController::fromJson(
        R"({"layers": [{"name": "Base", "defaultState": "Finished", "states": {"Finished": {}}}]})", "door.json",
        "door", [](const std::string&) { return nullptr; });
    step(2);
    EXPECT_TRUE(PickPassenger::IsPassengerPicked);
    EXPECT_TRUE(PickPassenger::resetPositions);
    EXPECT_TRUE(waiting->activeSelf());
    EXPECT_FALSE(boarding->activeSelf());

    // From then on the stop ignores the car.
    leave(*stopObj, *car);
    enter(*stopObj, *car);
    EXPECT_FALSE(shown(stop->ParkingController));
    // Longer than a full stay, so a second boarding would have shown up as a second log line.
    wait(6);
    EXPECT_EQ(countLog("Car entered into bus station"), 1);
}

// The third argument is a distance in units, not a fraction: 250 along the way from x = 0 to x =
// 300 gives x = 250.
TEST(MidPointMath, LerpByDistanceIsThePointAtThatDistance) {
    const Vec3 p = MidPoint::LerpByDistance({0, 0, 0}, {300, 0, 0}, 250);
    EXPECT_NEAR(p.x, 250, 1e-3);
    // Equal end points have a difference of length zero, which cannot be normalised. The start
    // point must come back unchanged, without NaN in it.
    EXPECT_EQ(MidPoint::LerpByDistance({1, 2, 3}, {1, 2, 3}, 250), (Vec3{1, 2, 3}));  // no direction
}

// The marker stays at x = 250 in all four cases, even with the target nearer at 200; what changes
// is which of the two sprites is enabled. Beyond the circle the edge sprite shows, inside it the
// target's own.
TEST_F(Parking, EdgeMarkerSitsOnItsCircleUntilTheTargetIsWithinIt) {
    SceneObject& marker = hidden("MarkerTemplate");
    marker.addComponent<MidPoint>();
    marker.addComponent<SpriteRenderer>();
    SceneObject& targetObj = make("Target");
    auto* targetSprite = targetObj.addComponent<SpriteRenderer>();
    auto* target = targetObj.addComponent<MapPoint>();
    target->MapPointMidPoint = &marker;
    target->myplayer = &car->object();
    // The marker instance and mp are read only after this frame. The ASSERT below ends the test
    // early, before the instance is dereferenced.
    step();
    ASSERT_TRUE(target->mp);
    target->MapPointMidPointInstance->setActive(true);
    step();
    auto* edgeSprite = target->MapPointMidPointInstance->getComponent<SpriteRenderer>();
    // 250.5 and 249.5 lie half a unit either side of the circle and fix where the switch happens;
    // 300 and 200 check that it holds further away.
    const struct {
        float distance;
        bool edgeShown;
    } cases[] = {{300, true}, {250.5f, true}, {249.5f, false}, {200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        targetObj.transform().setPosition({c.distance, 0, 0});
        step();
        EXPECT_NEAR(target->MapPointMidPointInstance->transform().position().x, 250, 1e-2);
        EXPECT_EQ(edgeSprite->enabled(), c.edgeShown);
        EXPECT_EQ(targetSprite->enabled(), !c.edgeShown);
    }
    // The marker follows the target's state.
    target->setEnabled(false);
    EXPECT_FALSE(target->MapPointMidPointInstance->activeSelf());
    target->setEnabled(true);
    EXPECT_TRUE(target->MapPointMidPointInstance->activeSelf());
}

// The second collision comes at 1 s and must not extend the hint. At 2.1 s it is gone, while a
// restarted timer would have kept it up until 3 s.
TEST_F(Parking, HintShowsForTwoSecondsAfterTheFirstOfQuickCollisions) {
    SceneObject& wall = make("Wall");
    auto* hint = wall.addComponent<collisionDetection>();
    hint->helpShow = &hidden("Hint");
    collide(wall, *car);
    wait(1);
    collide(wall, *car);
    EXPECT_TRUE(shown(hint->helpShow));
    wait(1.1f);
    EXPECT_FALSE(shown(hint->helpShow));
}

TEST_F(Parking, RelayAnswersATagAtMostOnceEveryThreeSeconds) {
    SceneObject& relayObj = make("Relay");
    auto* relay = relayObj.addComponent<CollisionAndTriggerHandler>();
    relay->isTriggerToBeCalled = true;
    SceneObject& counter = hidden("Counter");
    // The callback is stored as target, type, method name and argument. Here it switches on a
    // hidden object, which gives the test a visible effect besides the log line.
    relay->triggerCallBack.add({&counter, "SceneObject", "SetActive", Arg(true)});
    Collider& playerCar = body("PlayerCar", "PlayerCar");
    step();
    // A body with the wrong tag must not start the guard either: the car that follows with no time
    // in between is still answered.
    enter(relayObj, body("Player", "NotTheCar"));
    EXPECT_EQ(countLog("Trigger Called"), 0);
    enter(relayObj, playerCar);
    EXPECT_TRUE(counter.activeSelf());
    wait(1);
    enter(relayObj, playerCar);
    EXPECT_EQ(countLog("Trigger Called"), 1);
    // Time now stands at 3.1 s from the first answer but 2.1 s from the ignored entry. Being
    // answered here shows that an ignored entry does not restart the 3 s.
    wait(2.1f);
    enter(relayObj, playerCar);
    EXPECT_EQ(countLog("Trigger Called"), 2);
    // Collisions stay off for good: the scene left their flag false.
    collide(relayObj, playerCar);
    EXPECT_EQ(countLog("Collision called"), 0);
}

}  // namespace
}  // namespace mischief::test
