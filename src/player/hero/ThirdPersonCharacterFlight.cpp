// Take-off and landing: the rig's control sets, the animation and the flight model change
// together; the pose steps and the small timed helpers of the hero.
#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "framework/base/PrefKeys.h"
#include "player/flight/HelicopterController.h"
#include "player/hero/ThirdPersonCharacter.h"
#include "player/hero/ThirdPersonUserControl.h"

namespace mischief {

namespace {

// Switches the hero between walking and flying. flying() picks takeOff() or land() from
// flyingFlag, and each of them flips the flag, so one button alternates the two. Both change the
// animator, the rig's components, its flight object and the on-screen controls together, passing
// over references that are unset. Steps that come later, such as hiding the hint or ending a drag,
// are scheduled by name with invoke().
void show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* object = o.get()) object->setActive(on);
}

}  // namespace

// Finds the object by its place among the rig's children, not by name, so reordering those
// children changes what gets switched. A missing rig or child yields null, which both callers
// test.
SceneObject* ThirdPersonCharacter::flightObject() const {
    SceneObject* rig = player.get();
    if (!rig) return nullptr;
    Transform* group = rig->transform().child(kFlightGroupChild);
    Transform* gear = group ? group->child(kFlightObjectChild) : nullptr;
    return gear ? &gear->object() : nullptr;
}

// Looks the components up on the rig, not on this object. Passing false disables walking and its
// input together, so no further Move calls come from the user control during flight.
void ThirdPersonCharacter::setRigControls(bool walking) {
    SceneObject* rig = player.get();
    if (!rig) return;
    if (auto* character = rig->getComponent<ThirdPersonCharacter>()) character->setEnabled(walking);
    if (auto* control = rig->getComponent<ThirdPersonUserControl>()) control->setEnabled(walking);
}

void ThirdPersonCharacter::flying() {
    // The first level teaches the throttle once per scene.
    if (prefs().getInt(PrefKeys::LevelNumber) == 0 && sppedupfalge) {
        show(speedupanimation, true);
        // Cleared at once, so later presses neither show the hint again nor schedule another hide.
        sppedupfalge = false;
        invoke("cancelSpeedupAnimaton", kHintSeconds);
    }
    if (flyingFlag)
        takeOff();
    else
        land();
}

void ThirdPersonCharacter::takeOff() {
    Log::info("Flying up");
    if (Animator* animator = m_Animator.get()) {
        animator->setBool("flying", true);
        animator->setBool("playerReaction", false);
        animator->setBool("OnGround", false);
        animator->setFloat("Forward", 0);
    }
    // Walking goes off before the flight controller comes on, and land() reverses that order, so
    // the two do not drive the rig together partway through the switch.
    setRigControls(false);
    if (SceneObject* rig = player.get())
        if (auto* flight = rig->getComponent<HelicopterController>()) flight->setEnabled(true);
    if (SceneObject* gear = flightObject()) {
        gear->setActive(true);
    } else if (player && !warnedNoFlightObject_) {
        // Reported once per hero, however many take-offs follow. With no rig set at all, nothing
        // is logged.
        warnedNoFlightObject_ = true;
        Log::warning("ThirdPersonCharacter on '" + object().path() + "': the rig '" + player->path() +
                     "' has no flight object at child 8, child 2; flying without it");
    }
    Log::info("flying");
    invoke("CallAfter", 0);
    CallAfter();
    flyingFlag = false;
    show(sppedbtn, true);
    show(speedbtnHandler, true);
    show(SpeedDownHandler, true);
    show(hittingControls, false);
}

void ThirdPersonCharacter::land() {
    if (Animator* animator = m_Animator.get()) {
        animator->setBool("OnGround", true);
        animator->setBool("playerReaction", false);
        animator->setBool("flying", false);
    }
    invoke("CallBefore", 0);
    show(speedbtnHandler, false);
    show(SpeedDownHandler, false);
    flyingFlag = true;
    if (SceneObject* rig = player.get())
        if (auto* flight = rig->getComponent<HelicopterController>()) {
            flight->clearInputs();
            flight->setEnabled(false);
        }
    setRigControls(true);
    // Rotors stop and the engine falls silent.
    if (HelicopterController* model = hcc.get()) model->setEngineForce(0);
    if (SceneObject* gear = flightObject()) gear->setActive(false);
    show(sppedbtn, false);
    show(hittingControls, true);
    // Drops the tilt gained in flight and keeps only this object's local yaw: angles of (20, 90,
    // 5) leave the rig at (0, 90, 0).
    if (SceneObject* rig = player.get())
        rig->transform().setLocalRotation(eulerToQuat({0, transform().localEulerAngles().y, 0}));
}

// Blends from the hero's own rotation, not the body part's current one, so repeated calls do not
// add up. A 0.01 s frame gives 40 * 0.01 = 0.4 of the way to the reference.
void ThirdPersonCharacter::poseTowards(const SceneObject* reference) {
    SceneObject* body = playerobj.get();
    if (!body || !reference) return;
    body->transform().setRotation(
        slerp(transform().rotation(), reference->transform().rotation(), kPoseBlendRate * time().deltaTime()));
}

void ThirdPersonCharacter::CallAfter() { poseTowards(P1.get()); }

// Resetting the counter makes the next SetEnd() begin again from a step of 1.
void ThirdPersonCharacter::CallBefore() {
    countController = 0;
    poseTowards(P2.get());
}

// The x step grows with each call, -1, then -2, then -3, until a landing resets the count.
void ThirdPersonCharacter::SetEnd() {
    SceneObject* body = playerobj.get();
    if (!body) return;
    countController += 1;
    const Quat q = body->transform().localRotation();
    body->transform().rotate(Vec3{-static_cast<float>(countController), q.y, q.z}, Space::Self);
}

// Runs kHintSeconds after the hint appears.
void ThirdPersonCharacter::cancelSpeedupAnimaton() {
    show(speedupanimation, false);
    invoke("CancelCarConvertin", kCancelConversionSeconds);
}

// Holds the drag animation until stopDragging() lowers the same bool 3 seconds later.
void ThirdPersonCharacter::dragBody() {
    if (Animator* animator = m_Animator.get()) animator->setBool("fetchBody", true);
    invoke("stopDragging", kDragSeconds);
}

void ThirdPersonCharacter::stopDragging() {
    if (Animator* animator = m_Animator.get()) animator->setBool("fetchBody", false);
}

}  // namespace mischief
