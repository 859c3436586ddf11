// Elevator levels: the lift steps one floor per repeating call toward the opponent's floor, then
// its door opens, the prank window follows 2 s later, and the door's close ends the window.
#include "core/Log.h"
#include "core/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "prank/ClownPrankManager.h"
#include "prank/SoundManager.h"

namespace mischief {

// Moves the lift one floor per call. Going up from floor 0 to clownStandingFloor 3, the calls give
// 1, 2 and 3, and the third stops the lift.
void ClownPrankManager::manageLiftFloor() {
    const LevelInfo* info = level();
    if (!info) return;
    if (liftDirectionImage) liftDirectionImage->object().setActive(true);
    float arrowAngle;
    if (isLiftMovingUp) {
        currentLiftFloor += 1;
        // Compares after the step and tests for "still short of the floor" instead of equality, so
        // the lift also stops if it is already past the target.
        if (currentLiftFloor < info->clownStandingFloor)
            Log::info("Lift Moving Upward");
        else
            stopLift();
        arrowAngle = -90;
    } else {
        currentLiftFloor -= 1;
        if (info->clownStandingFloor < currentLiftFloor)
            Log::info("Lift Moving Downward");
        else
            stopLift();
        arrowAngle = 90;
    }
    if (liftDirectionImage) {
        Transform& t = liftDirectionImage->transform();
        // Only z is replaced; the other two angles keep the values set in the scene.
        Vec3 euler = t.localEulerAngles();
        euler.z = arrowAngle;
        t.setLocalEulerAngles(euler);
    }
    Log::info("Show the current lift floor here " + std::to_string(currentLiftFloor));
    // Runs after stopLift too, so the counter also shows the floor of arrival.
    if (liftFloorCounterText) liftFloorCounterText->setText(std::to_string(currentLiftFloor));
}

void ClownPrankManager::stopLift() {
    Log::info("stop the lift");
    // Ends the repetition only; the manageLiftFloor call in progress still finishes its arrow and
    // counter.
    cancelInvoke("manageLiftFloor");
    openElevatorDoor();
}

void ClownPrankManager::setDoorBool(const char* name, bool value) {
    if (doorAnimator) doorAnimator->setBool(name, value);
}

// Schedules the whole stop at once. With a liftStayingTime of 5, the window opens at 2 s, the door
// closes at 5 s and, without a press, the prank fails at 7 s.
void ClownPrankManager::openElevatorDoor() {
    setDoorBool("isDoorClose", false);
    setDoorBool("isDoorOpen", true);
    if (soundManager) {
        soundManager->createDoorSound(2);
        soundManager->createDoorSound(0);
    }
    invoke("stopDoorSound", 2.5f);
    Log::info("open");
    isElevatorDoorClose = false;
    invoke("setIsTimetoPrank", 2);
    const LevelInfo* info = level();
    invoke("closeElevatorDoor", info ? info->liftStayingTime : 0.0f);
}

void ClownPrankManager::closeElevatorDoor() {
    // After a press the door stays as it is, and timeToPrankOver is not scheduled again.
    if (isStopSlider) return;
    setDoorBool("isDoorClose", true);
    setDoorBool("isDoorOpen", false);
    if (soundManager) soundManager->createDoorSound(1);
    invoke("stopDoorSound", 3);
    Log::info("close");
    isElevatorDoorIdle = true;
    invoke("timeToPrankOver", 2);
}

void ClownPrankManager::idleElevatorDoor() {
    setDoorBool("isDoorClose", false);
    setDoorBool("isDoorOpen", false);
    Log::info("idle");
    isElevatorDoorClose = true;
    isElevatorDoorIdle = false;
}

void ClownPrankManager::stopDoorSound() {
    if (soundManager) soundManager->stopDoorSound();
}

// Cycles the door through open, close and idle. The idle flag is tested first because
// isElevatorDoorClose stays false until idleElevatorDoor sets it.
void ClownPrankManager::doorToggleManager() {
    Log::info("Toggle");
    if (isElevatorDoorIdle) {
        idleElevatorDoor();
    } else if (isElevatorDoorClose) {
        openElevatorDoor();
        invoke("showHelp", 5);
    } else {
        invoke("showHelp", 3);
        closeElevatorDoor();
    }
}

void ClownPrankManager::changePositions() {
    if (!opponent || !opponentTransform) return;
    Transform& t = opponent->transform();
    // Takes the marker's world position but its local rotation, so the facing matches only if both
    // parents are rotated alike.
    t.setPosition(opponentTransform->transform().position());
    t.setLocalRotation(opponentTransform->transform().localRotation());
}

}  // namespace mischief
