// The prank controller: its start, the needle, the prank window, the press and the delayed-effect
// routines. The schedules, the lift and the objective menu live in the files next to this one.
#include "prank/ClownPrankManager.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/character/AnimationEvent.h"
#include "prank/GameController.h"
#include "prank/LevelStartHandler.h"
#include "prank/SoundManager.h"
#include "prank/UIController.h"

namespace mischief {

namespace {

// Accepts null, so a failed tag lookup can be passed straight in and simply yields no Animator.
Animator* animatorOf(SceneObject* o) {
    return o ? o->getComponent<Animator>() : nullptr;
}

// Skips an unassigned reference, so a scene may leave out the elevator, the camera or a particle
// and the callers need no test of their own.
void show(const Ref<SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

// Gives null when currentLevel lies outside levelInfo, so callers have to test the result. The
// pointer goes into the vector and holds only as long as levelInfo is not resized.
const LevelInfo* ClownPrankManager::level() const {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(levelInfo.size())) return nullptr;
    return &levelInfo[currentLevel];
}

// Looked up afresh on each call and not cached. It can return null after the warning, so the
// result needs a test before use.
UIController* ClownPrankManager::prankUi() const {
    GameController* gc = GameController::instance();
    UIController* ui = gc ? gc->ui.get() : nullptr;
    if (!ui) Log::warning("ClownPrankManager: the prank scene has no UIController; no menu can show");
    return ui;
}

// Outcomes are the zones of getThresholdIndex: 2 reads parametersList[4], 1 reads
// parametersList[3], and any other value falls back to parametersList[2].
const std::string& ClownPrankManager::outcomeParam(int k) const {
    return param(k == 2 ? kHard : k == 1 ? kSlight : kIgnore);
}

// parametersList is a registered field and may be shorter than the Param indices expect. The
// fallback is a static string because the method returns a reference, which must outlive the call.
const std::string& ClownPrankManager::param(size_t i) const {
    static const std::string none;
    return i < parametersList.size() ? parametersList[i] : none;
}

// ---------------------------------------------------------------------------------------------
// Start

void ClownPrankManager::start() {
    soundManager = object().getComponent<SoundManager>();
    GameController* gc = GameController::instance();
    // Has to come before level(), which indexes with currentLevel. Without a GameController the
    // field keeps the value it already had.
    if (gc) currentLevel = gc->levelNo;
    const LevelInfo* info = level();
    // Leaving here also skips the delayed showHelp below, so the objective menu is not opened by
    // this method.
    if (!info) {
        Log::error("ClownPrankManager on '" + object().path() + "': no levelInfo entry for level " +
                   std::to_string(currentLevel) + "; the prank cannot run");
        return;
    }
    sliderType = info->sliderType;

    Engine& e = engine();
    player = e.findWithTag("MyPlayer");
    // The player, car and opponent animators are replaced only when the tagged object is found.
    // The door's animator further down is assigned in either case, null included.
    if (player) playerAnimator = animatorOf(player.get());
    opponent = e.findWithTag("Enemy");
    car = e.findWithTag("car");
    if (car) carAnimator = animatorOf(car.get());
    if (opponent) opponentAnimator = animatorOf(opponent.get());

    // Hidden until setUI shows it together with the meter, so the button appears only once the
    // needle is running.
    if (prankStartButton) prankStartButton->object().setActive(false);
    currentLiftFloor = info->currentLiftFloor;

    LevelStartHandler* handler = gc ? gc->currentHandler() : nullptr;
    if (info->isLiftLevel) {
        show(elevator, true);
    } else {
        show(elevator, false);
        // index is both the entry of objectiveHelpStrings that showHelp displays and the case that
        // objectiveMenuOkButton runs next, so these numbers must agree with that switch. The first
        // flag set wins. A level with none of these flags, like a lift level, keeps index as it
        // was, 0 by default.
        if (info->isHideYourselfLevel) {
            index = 4;
        } else if (info->isStillPointLevel) {
            index = 5;
        } else if (info->isCarCrushingLevel) {
            index = 6;
            // The level handler's camera replaces the one in the field; without a handler the
            // field's own camera is used. Car levels start with it shown, throw levels with it
            // hidden.
            if (handler) sceneViewCamera = handler->sceneViewCamera;
            show(sceneViewCamera, true);
        } else if (info->isThrowFromBuildingLevel) {
            index = 7;
            if (handler) sceneViewCamera = handler->sceneViewCamera;
            show(sceneViewCamera, false);
        } else if (info->isPipePrankLevel) {
            index = 12;
        }
    }
    // The flag defaults to true, so only a descent has to be set. With the lift on floor 5 and
    // clownStandingFloor 2, 2 < 5 makes manageLiftFloor count down.
    if (info->clownStandingFloor < currentLiftFloor) isLiftMovingUp = false;
    // showHelp uses index and currentLiftFloor, both of which are settled by the time this delay
    // ends.
    invoke("showHelp", 2);
    for (auto& b : Blood) show(b, false);

    door = e.findWithTag("Door");
    doorAnimator = animatorOf(door.get());
    if (liftFloorCounterText) liftFloorCounterText->setText(std::to_string(currentLiftFloor));
}

void ClownPrankManager::update() {
    // Searches again each frame until an Animator turns up, which covers an opponent that appears
    // after start. Only the animator is filled in here; the opponent reference stays as start left
    // it.
    if (!opponentAnimator) opponentAnimator = animatorOf(engine().findWithTag("Enemy"));
}

// ---------------------------------------------------------------------------------------------
// Meter

float ClownPrankManager::needleY() const {
    // Without a needle this gives 0, the midpoint between kNeedleBottom and kNeedleTop, and
    // getThresholdIndex scores that position like any other.
    return scalingNeedle ? scalingNeedle->transform().localPosition().y : 0.0f;
}

// Begins the part of the level in which the player can press: frame, needle, needle motion and
// button appear, and the objective menu closes. The OK button's steps reach it directly or through
// enableFollower.
void ClownPrankManager::setUI() {
    if (outerSliderImage) {
        // An unknown meter type only costs the frame its sprite; the needle and button still come
        // up, and getThresholdIndex then scores 0.
        if (sliderType >= 0 && sliderType < static_cast<int>(sliderTypeArray.size()))
            outerSliderImage->sprite = sliderTypeArray[sliderType].sliderOuterSprite;
        else
            Log::warning("ClownPrankManager: no meter type " + std::to_string(sliderType) +
                         " in sliderTypeArray; the meter keeps its frame");
        outerSliderImage->object().setActive(true);
    }
    if (scalingNeedle) scalingNeedle->object().setActive(true);
    increaseScaleTimer();
    if (prankStartButton) prankStartButton->object().setActive(true);
    show(ObjectiveMenu, false);
}

void ClownPrankManager::increaseScaleTimer() {
    // The tick is nominally 200 calls a second. With a scalingFactor of 1, the 224 units from
    // bottom to top take 224 ticks, about 1.12 s.
    invokeRepeating("increaseScaleOfNeedle", 0, kNeedleTick);
}

// Moves the needle back and forth between the two ends, one scalingFactor per tick. Once
// isStopSlider is set the repeating call may go on, but the needle stays where the press caught
// it.
void ClownPrankManager::increaseScaleOfNeedle() {
    if (isStopSlider || !scalingNeedle) return;
    Transform& t = scalingNeedle->transform();
    Vec3 p = t.localPosition();
    const float s = scalingFactor;
    if (isIncreasingSlider) {
        // Clamps to the end before turning, so the needle never overshoots. At y = 110 with a step
        // of 5, 115 passes 112, so y becomes 112 and the next tick gives 107.
        if (p.y + s >= kNeedleTop) {
            p.y = kNeedleTop;
            isIncreasingSlider = false;
        } else {
            p.y += s;
        }
    } else {
        if (p.y - s <= kNeedleBottom) {
            p.y = kNeedleBottom;
            isIncreasingSlider = true;
        } else {
            p.y -= s;
        }
    }
    t.setLocalPosition(p);
}

// Scores the needle position as 0, 1 or 2 by finding the first threshold above it. This relies on
// the thresholds being in ascending order. With {-60, -10, 10, 60}, y = 0 stops at the third and
// scores 2, y = -30 or 30 scores 1, and y = -100 scores 0.
int ClownPrankManager::getThresholdIndex() {
    // Indexed by the first threshold that exceeds the needle: the best zone lies between the
    // second and third, with a zone of 1 on either side.
    static constexpr int kZone[] = {0, 1, 2, 1};
    if (sliderType < 0 || sliderType >= static_cast<int>(sliderTypeArray.size())) {
        Log::warning("ClownPrankManager: no meter type " + std::to_string(sliderType) +
                     "; the prank scores 0");
        return 0;
    }
    const std::vector<float>& t = sliderTypeArray[sliderType].sliderThresholds;
    const float y = needleY();
    // A position equal to a threshold belongs to the zone above it.
    for (size_t i = 0; i < 4 && i < t.size(); ++i)
        if (y < t[i]) return kZone[i];
    // Reached when the needle is at or above the last threshold examined, such as y = 80 in a list
    // ending at 60. Thresholds past the fourth are not looked at.
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Prank window and press

void ClownPrankManager::setIsTimetoPrank() {
    // On levels without a lift, checkForCurrentState accepts a press only while this flag is set.
    isTimeToPrank = true;
    if (soundManager) soundManager->createTimerSound();
}

// Runs when the window ends without a press, since a press cancels the pending call. It reports
// failure 2 directly and stops just the timer sound, whereas levelFailed destroys the object's
// audio sources.
void ClownPrankManager::timeToPrankOver() {
    isTimeToPrank = false;
    if (soundManager) soundManager->stopTimerSound();
    if (UIController* ui = prankUi()) ui->prankFailed(2);
}

// Plays a walk of about one second. Both routines start now and wait side by side, so the second
// is timed from this call and not from the end of the first. Movement is set at once, before the
// walk parameter, because even a 0 s routine waits for the next frame.
void ClownPrankManager::walkStep() {
    after(managePlayerParameters(param(kWalk), true, 0));
    AnimationEvent::Movement = true;
    after(managePlayerParameters(param(kWalk), false, 1));
}

// Handles the press: freezes the needle, calls off the window's end, then picks the effects for
// the level kind and schedules the outcome.
void ClownPrankManager::checkForCurrentState() {
    // Set first so that the needle position read below is the one at the press. It also makes
    // closeElevatorDoor return early.
    isStopSlider = true;
    // Without this the expiry already scheduled would still report a failure in the middle of the
    // outcome.
    cancelInvoke("timeToPrankOver");
    const LevelInfo* info = level();
    if (!info) return;
    // The walk stops at 1 s and the outcome follows at 1.8 s. The last branch below excludes
    // balloon levels so that the outcome is not scheduled a second time.
    if (info->isBalloonBurstLevel) {
        walkStep();
        invoke("actionReactionGamePlay", 1.8f);
    }
    // Lift levels are judged by floor and not by isTimeToPrank: a press before the lift reaches
    // clownStandingFloor fails with 0. The pending close is cancelled so the door does not shut
    // during the outcome.
    if (info->isLiftLevel) {
        cancelInvoke("closeElevatorDoor");
        if (info->clownStandingFloor == currentLiftFloor) {
            actionReactionGamePlay();
        } else {
            cancelInvoke("increaseScaleOfNeedle");
            after(levelFailed(0, 0));
        }
        return;
    }
    if (!isTimeToPrank) {
        after(levelFailed(3, 0));
        return;
    }
    if (info->isHideYourselfLevel) {
        Log::info("hide you self level");
        walkStep();
        Log::info("stop walk");
        invoke("actionReactionGamePlay", 1.7f);
    } else if (info->isStillPointLevel) {
        actionReactionGamePlay();
    } else if (info->isCarCrushingLevel) {
        // A hit drives the car from 0.5 s to 2.6 s and the outcome starts at 3 s, after it has
        // stopped. A score of 0 leaves the car still, so the outcome needs only a short delay.
        const int k = getThresholdIndex();
        if (k != 0) {
            after(manageCarParameters(param(kMoveCar), true, 0.5f));
            after(manageCarParameters(param(kMoveCar), false, 2.6f));
            // The particles are stored best first: score 2 uses entry 0 and score 1 uses entry 1.
            const size_t particle = k == 1 ? 1 : 0;
            if (particle < afterHitParticles.size()) {
                after(manageVisibility(afterHitParticles[particle], true, 3));
                after(manageVisibility(afterHitParticles[particle], true, 5));
            }
            invoke("actionReactionGamePlay", 3);
        } else {
            Log::info("stop the car");
            invoke("actionReactionGamePlay", 0.5f);
        }
    } else if (info->isThrowFromBuildingLevel) {
        // Any score above 0 throws the dummy body; a miss throws the hammer instead.
        if (getThresholdIndex() != 0)
            throwDummyBody();
        else
            throwHammer();
    } else if (info->isPipePrankLevel) {
        show(dummyPlayer, true);
        const int k = getThresholdIndex();
        if (k != 0) {
            // Turns the score into a list position: 2 gives entry 0 and 1 gives entry 1. k is not
            // 0 here, so the subtraction stays within 0 and 1.
            const size_t i = static_cast<size_t>(2 - k);
            if (i < pipeParticles.size()) show(pipeParticles[i], true);
        } else {
            Log::info("Do somthign funny ");
        }
        invoke("actionReactionGamePlay", 2);
    } else if (!info->isBalloonBurstLevel) {
        // A level without a kind would otherwise stop the needle and wait forever with no menu:
        // it plays the common outcome, as the window's close was just cancelled.
        actionReactionGamePlay();
    }
}

void ClownPrankManager::throwDummyBody() {
    Animation* anim = dummyBody ? dummyBody->getComponent<Animation>() : nullptr;
    if (anim)
        if (AnimationState* clip = anim->state("throwBody")) clip->speed = kThrowSpeed;
    // Scheduled whether or not the body has an Animation, so a missing clip costs only the visual
    // and the level still reaches its outcome.
    invoke("actionReactionGamePlay", 0);
    if (anim) anim->play();
}

// The counterpart of throwDummyBody for a miss, with its own object and clip; the outcome is
// likewise scheduled even if the hammer is missing.
void ClownPrankManager::throwHammer() {
    Log::info("hammer " + (hammer ? hammer->name() : std::string()));
    Animation* anim = hammer ? hammer->getComponent<Animation>() : nullptr;
    if (anim)
        if (AnimationState* clip = anim->state("throwHam")) clip->speed = kThrowSpeed;
    invoke("actionReactionGamePlay", 0);
    if (anim) anim->play();
}

// Destroys the AudioSource components on this object instead of pausing them, so a sound needed
// afterwards has to get a new source. levelFailed and levelPassed call it before showing their
// menu.
void ClownPrankManager::stopSounds() {
    for (AudioSource* s : object().getComponents<AudioSource>()) engine().destroy(*s);
}

// ---------------------------------------------------------------------------------------------
// Delayed-effect routines

Routine ClownPrankManager::managePlayerParameters(std::string parameterName, bool status, float delayTime) {
    // The name is taken by value because the routine outlives the call that started it; a
    // reference could dangle by the time the wait ends.
    co_await Delay{delayTime};
    if (playerAnimator) playerAnimator->setBool(parameterName, status);
}

Routine ClownPrankManager::manageOpponentParameters(std::string parameterName, bool status, float delayTime) {
    co_await Delay{delayTime};
    // The animator is read after the wait, so one that update finds in the meantime is still used.
    if (opponentAnimator) opponentAnimator->setBool(parameterName, status);
}

Routine ClownPrankManager::manageCarParameters(std::string parameterName, bool status, float delayTime) {
    co_await Delay{delayTime};
    if (carAnimator) carAnimator->setBool(parameterName, status);
}

Routine ClownPrankManager::manageVisibility(Ref<SceneObject> obj, bool status, float delayTime) {
    co_await Delay{delayTime};
    // obj is tested only once the wait is over, for the log as well as in show, so an empty list
    // entry does no harm.
    Log::info("in the active " + (obj ? obj->name() : std::string()));
    show(obj, status);
}

Routine ClownPrankManager::createNewActionSounds(int index, float delayTime) {
    co_await Delay{delayTime};
    if (soundManager) soundManager->createActionSound(index);
}

Routine ClownPrankManager::createNewReactionSounds(int index, float delayTime) {
    co_await Delay{delayTime};
    if (soundManager) soundManager->createReactionSound(index);
}

// index goes to prankFailed unchanged. checkForCurrentState passes 0 for a lift press on the wrong
// floor and 3 for a press outside the window.
Routine ClownPrankManager::levelFailed(int index, float delayTime) {
    co_await Delay{delayTime};
    stopSounds();
    if (UIController* ui = prankUi()) ui->prankFailed(index);
}

Routine ClownPrankManager::levelPassed(int index, float delayTime) {
    co_await Delay{delayTime};
    stopSounds();
    // Done before the UIController is looked up, so the unlock does not depend on a menu being
    // there.
    GameController::unlockAfterPass(prefs());
    if (UIController* ui = prankUi()) ui->prankPassed(index);
}

// ---------------------------------------------------------------------------------------------

void ClownPrankManager::registerType(TypeRegistry& reg) {
    using C = ClownPrankManager;
    // A method named in invoke, invokeRepeating or cancelInvoke must be listed below under exactly
    // that string, so a rename has to change both places. Routines started through after() need no
    // entry.
    reg.type<C>("ClownPrankManager")
        .field("sliderTypeArray", &C::sliderTypeArray)
        .field("levelInfo", &C::levelInfo)
        .field("parametersList", &C::parametersList)
        .field("index", &C::index)
        .field("objectiveHelpStrings", &C::objectiveHelpStrings)
        .field("liftFloorCounterText", &C::liftFloorCounterText)
        .field("scalingFactor", &C::scalingFactor)
        .field("scalingNeedle", &C::scalingNeedle)
        .field("outerSliderImage", &C::outerSliderImage)
        .field("car", &C::car)
        .field("carAnimator", &C::carAnimator)
        .field("sliderType", &C::sliderType)
        .field("Blood", &C::Blood)
        .field("elevator", &C::elevator)
        .field("door", &C::door)
        .field("doorAnimator", &C::doorAnimator)
        .field("isElevatorDoorClose", &C::isElevatorDoorClose)
        .field("isElevatorDoorIdle", &C::isElevatorDoorIdle)
        .field("isTimeToPrank", &C::isTimeToPrank)
        .field("isStopSlider", &C::isStopSlider)
        .field("prankStartButton", &C::prankStartButton)
        .field("liftDirectionImage", &C::liftDirectionImage)
        .field("opponentTransform", &C::opponentTransform)
        .field("opponent", &C::opponent)
        .field("body", &C::body)
        .field("player", &C::player)
        .field("ObjectiveMenu", &C::ObjectiveMenu)
        .field("objectiveText", &C::objectiveText)
        .field("playerAnimator", &C::playerAnimator)
        .field("opponentAnimator", &C::opponentAnimator)
        .field("isIncreasingSlider", &C::isIncreasingSlider)
        .field("soundManager", &C::soundManager)
        .field("currentLevel", &C::currentLevel)
        .field("dummyBody", &C::dummyBody)
        .field("dummyPlayer", &C::dummyPlayer)
        .field("currentLiftFloor", &C::currentLiftFloor)
        .field("isLiftMovingUp", &C::isLiftMovingUp)
        .field("afterHitParticles", &C::afterHitParticles)
        .field("pipeParticles", &C::pipeParticles)
        .field("hammer", &C::hammer)
        .field("sceneViewCamera", &C::sceneViewCamera)
        .field("objectiveStringForlevel0", &C::objectiveStringForlevel0)
        // Reached by name: delayed calls, buttons, animation events and scene relays.
        .method("setUI", &C::setUI)
        .method("increaseScaleTimer", &C::increaseScaleTimer)
        .method("increaseScaleOfNeedle", &C::increaseScaleOfNeedle)
        .method("setIsTimetoPrank", &C::setIsTimetoPrank)
        .method("timeToPrankOver", &C::timeToPrankOver)
        .method("checkForCurrentState", &C::checkForCurrentState)
        .method("throwDummyBody", &C::throwDummyBody)
        .method("throwHammer", &C::throwHammer)
        .method("stopSounds", &C::stopSounds)
        .method("actionReactionGamePlay", &C::actionReactionGamePlay)
        .method("showBlood", &C::showBlood)
        .method("showSingleBlood", &C::showSingleBlood)
        .method("manageAfterParticlesParticles", &C::manageAfterParticlesParticles)
        .method("manageLiftFloor", &C::manageLiftFloor)
        .method("openElevatorDoor", &C::openElevatorDoor)
        .method("closeElevatorDoor", &C::closeElevatorDoor)
        .method("idleElevatorDoor", &C::idleElevatorDoor)
        .method("stopDoorSound", &C::stopDoorSound)
        .method("doorToggleManager", &C::doorToggleManager)
        .method("changePositions", &C::changePositions)
        .method("showHelp", &C::showHelp)
        .method("objectiveMenuOkButton", &C::objectiveMenuOkButton);
}

}  // namespace mischief
