/*
 * Times a stay in the trigger and ends the level through a short black-out once the gauge is full.
 * Entry starts the count, update advances it through ParkingCheck, and a full gauge leads to
 * BlackOutController, which schedules ParkingComplete to open the chat. TimeStarted gates the
 * count, so a stay that has ended or completed adds no more time.
 */
#include "missions/parking/ParkingController.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/completion/GameCompleteScript.h"
#include "missions/parking/StayGauge.h"
#include "missions/progression/GameManager.h"

namespace mischief {

void ParkingController::start() {
    gameCompleteScript = completionChatOn(GameComplete, *this);
    gm = GameManager::lookUp(*this);
}

void ParkingController::update() {
    ParkingCheck();
}

void ParkingController::ParkingCheck() {
    if (!TimeStarted) return;
    TimeValue += time().deltaTime();
    value = stayFill(TimeValue, maxValue);
    showStayFill(Parking.get(), value);
    // stayFill never exceeds a positive maxValue but does reach it, which makes this test true on
    // the first frame at or past 5 s. With maxValue 1, a stay of 4 s gives 0.8 and goes on.
    if (value >= maxValue) {
        if (Parking) Parking->setActive(false);
        TimeValue = 0;
        // Lowered before the black-out, so the following frames cannot schedule a second
        // completion; another count needs a new StartTimer.
        TimeStarted = false;
        BlackOutController();
    }
}

void ParkingController::StartTimer() {
    TimeStarted = true;
    TimeValue = 0;
}

void ParkingController::ResetTimer() {
    TimeStarted = false;
    TimeValue = 0;
}

void ParkingController::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kPlayerTag)) return;
    if (Parking) Parking->setActive(true);
    // Restarts from zero on each player-tagged entry, even if an earlier stay is still being
    // timed.
    StartTimer();
}

void ParkingController::onTriggerExit(Collider&) {
    // Any collider leaving loses the progress: there is no partial credit.
    if (Parking) Parking->setActive(false);
    // Stops the count only: a ParkingComplete that is already scheduled is not cancelled by
    // leaving during the black-out.
    ResetTimer();
}

void ParkingController::BlackOutController() {
    if (BlackOut) BlackOut->setActive(true);
    invoke("ParkingComplete", kBlackOutSeconds);
}

void ParkingController::ParkingComplete() {
    if (BlackOut) BlackOut->setActive(false);
    Log::info("level complete");
    // Without the script the black-out still lifts, but no chat opens.
    if (gameCompleteScript) gameCompleteScript->showChat();
}

void ParkingController::registerType(TypeRegistry& reg) {
    reg.type<ParkingController>("ParkingController")
        .field("Parking", &ParkingController::Parking)
        .field("BlackOut", &ParkingController::BlackOut)
        .field("value", &ParkingController::value)
        .field("TimeStarted", &ParkingController::TimeStarted)
        .field("TimeValue", &ParkingController::TimeValue)
        .field("maxValue", &ParkingController::maxValue)
        .field("GameComplete", &ParkingController::GameComplete)
        .field("gameCompleteScript", &ParkingController::gameCompleteScript)
        .field("gm", &ParkingController::gm)
        .method("ParkingCheck", &ParkingController::ParkingCheck)
        .method("StartTimer", &ParkingController::StartTimer)
        .method("ResetTimer", &ParkingController::ResetTimer)
        .method("BlackOutController", &ParkingController::BlackOutController)
        .method("ParkingComplete", &ParkingController::ParkingComplete);
}

}  // namespace mischief
