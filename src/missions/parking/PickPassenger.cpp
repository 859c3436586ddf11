/*
 * Runs a bus stop in two phases. The first times the stay, blacks the screen out and swaps two
 * object lists for the boarding; the second polls the door animator from update and, once it is in
 * the finished state, swaps the lists back and raises IsPassengerPicked. That flag is static, so a
 * pick-up at one stop also closes entry and halts the timer at the others.
 */
#include "missions/parking/PickPassenger.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/parking/StayGauge.h"
#include "platform/animation/Animator.h"

namespace mischief {

namespace {
// Null entries are skipped, so a list may have gaps.
void setAll(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (o) o->setActive(active);
}
}  // namespace

void PickPassenger::start() {
    // Static flags outlive the objects of a scene. Left raised from an earlier run,
    // IsPassengerPicked would make this stop ignore the car.
    resetPositions = false;
    IsPassengerPicked = false;
    if (ParkingController) ParkingController->setActive(false);
}

void PickPassenger::update() {
    ParkingCheck();
    // Checked on every update, whatever the timer is doing. While the animator stays in this state
    // the block repeats, which is harmless to the flags and lists because it sets the same values
    // again.
    if (doorClosed && doorClosed->isInState(kBoardedState, 0)) {
        resetPositions = true;
        IsPassengerPicked = true;
        setAll(inactiveObjects, true);
        setAll(activeObjects, false);
    }
}

void PickPassenger::ParkingCheck() {
    // Testing the pick-up flag here also halts a count that was already running when the passenger
    // was picked up.
    if (!TimeStarted || IsPassengerPicked) return;
    TimeValue += time().deltaTime();
    value = stayFill(TimeValue, maxValue);
    showStayFill(ParkingController.get(), value);
    if (value >= maxValue) {
        if (ParkingController) ParkingController->setActive(false);
        TimeValue = 0;
        // Ends the stay before the black-out, so PickYourPassenger is scheduled once per completed
        // count.
        TimeStarted = false;
        BlackOutController();
    }
}

void PickPassenger::StartTimer() {
    TimeStarted = true;
    TimeValue = 0;
}

void PickPassenger::ResetTimer() {
    TimeStarted = false;
    TimeValue = 0;
}

void PickPassenger::onTriggerEnter(Collider& other) {
    if (IsPassengerPicked || !hasTag(other, kPlayerTag)) return;
    if (ParkingController) ParkingController->setActive(true);
    StartTimer();
}

void PickPassenger::onTriggerExit(Collider&) {
    // There is no tag test, so any collider that leaves hides the gauge and drops the progress. A
    // black-out that has begun still runs on to its swap.
    if (ParkingController) ParkingController->setActive(false);
    ResetTimer();
}

void PickPassenger::BlackOutController() {
    if (BlackOut) BlackOut->setActive(true);
    invoke("PickYourPassenger", kBlackOutSeconds);
}

void PickPassenger::PickYourPassenger() {
    if (BlackOut) BlackOut->setActive(false);
    // Boarding may have ended during the black-out. Swapping now would hide inactiveObjects again
    // after update had brought them back.
    if (IsPassengerPicked) return;
    Log::info("Car entered into bus station");
    setAll(inactiveObjects, false);
    setAll(activeObjects, true);
}

void PickPassenger::registerType(TypeRegistry& reg) {
    reg.type<PickPassenger>("PickPassenger")
        .field("ParkingController", &PickPassenger::ParkingController)
        .field("BlackOut", &PickPassenger::BlackOut)
        .field("value", &PickPassenger::value)
        .field("TimeStarted", &PickPassenger::TimeStarted)
        .field("TimeValue", &PickPassenger::TimeValue)
        .field("maxValue", &PickPassenger::maxValue)
        .field("inactiveObjects", &PickPassenger::inactiveObjects)
        .field("activeObjects", &PickPassenger::activeObjects)
        .field("doorClosed", &PickPassenger::doorClosed)
        .method("ParkingCheck", &PickPassenger::ParkingCheck)
        .method("StartTimer", &PickPassenger::StartTimer)
        .method("ResetTimer", &PickPassenger::ResetTimer)
        .method("BlackOutController", &PickPassenger::BlackOutController)
        .method("PickYourPassenger", &PickPassenger::PickYourPassenger)
        .classState([] {
            // Static members belong to no instance and are not among the fields above; this puts
            // both back to their initial values.
            IsPassengerPicked = false;
            resetPositions = false;
        });
}

}  // namespace mischief
