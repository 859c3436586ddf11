// The hero's set-up before its first frame, its contact sound and its registration.
#include "player/hero/ThirdPersonCharacter.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/cameras/ThirdPersonCamera.h"
#include "player/flight/HelicopterController.h"
#include "player/hero/ChaseCamera.h"

namespace mischief {

// Readies the hero for play and publishes it to the type registry. start() looks up the animator,
// body and capsule that the walking, flight and melee code use, so it has to run before them. It
// also records the standing capsule and ground ray length, which walking changes and later
// restores, and leaves the rig on foot with its flight controller off. After that, collisions only
// raise a flag and play the landing sound.
void ThirdPersonCharacter::start() {
    // Any of the four sounds may be unset. The list holds pointers to the members, and empty
    // references are skipped.
    for (const Ref<AudioSource>* sound : {&Land, &PunchSound, &kickSound, &ComboKickSound})
        if (AudioSource* source = sound->get()) source->stop();
    m_Animator = object().getComponent<Animator>();
    m_Rigidbody = object().getComponent<Rigidbody>();
    m_Capsule = object().getComponent<CapsuleCollider>();
    // A missing part is reported but does not stop the set-up. The other methods test each
    // reference before use, so the hero merely loses what that part provides.
    if (!m_Animator || !m_Rigidbody || !m_Capsule)
        Log::warning("ThirdPersonCharacter on '" + object().path() +
                     "' needs an Animator, a Rigidbody and a CapsuleCollider on its own object");
    if (CapsuleCollider* capsule = m_Capsule.get()) {
        // Crouching halves the live capsule in place, so the standing shape has to be saved first.
        // A height of 1.8 becomes 0.9 while crouched, and ScaleCapsuleForCrouching copies 1.8 back
        // from here when there is headroom.
        m_CapsuleHeight = capsule->height;
        m_CapsuleCenter = capsule->center;
    }
    // The rig's follow camera, whichever kind it carries, stays off while the hero plays.
    if (SceneObject* rig = CameraObj.get()) {
        if (auto* follow = rig->getComponent<ThirdPersonCamera>()) follow->setEnabled(false);
        if (auto* chase = rig->getComponent<ChaseCamera>()) chase->setEnabled(false);
    }
    // Only Move turns the hero; physics never rotates it.
    if (Rigidbody* body = m_Rigidbody.get()) body->constraints = RigidbodyConstraints::FreezeRotation;
    // Saved before the first jump or rise overwrites m_GroundCheckDistance with 0.1 or 0.01.
    // HandleAirborneMovement restores this length once the body stops rising.
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
    // Matches flyingFlag's default of true, meaning on foot, so the first call to flying() takes
    // off.
    if (SceneObject* rig = player.get())
        if (HelicopterController* flight = rig->getComponent<HelicopterController>()) flight->setEnabled(false);
    // Replaces any value the scene gave hcc. The search covers the whole scene, not just the rig:
    // takeOff() and land() enable and disable the rig's own controller, while land() cuts the
    // engine force through this reference.
    hcc = engine().findObjectOfType<HelicopterController>(true);
    countController = 0;
}

// The collision itself is not examined; contact alone raises the flag and plays the sound. Walking
// does not depend on it, since Move uses m_IsGrounded from its own downward ray.
void ThirdPersonCharacter::onCollisionEnter(const Collision&) {
    IsOnGround = true;
    Log::info(std::string("What is on grund flag: ") + (IsOnGround ? "True" : "False"));
    if (AudioSource* land = Land.get()) land->play();
}

void ThirdPersonCharacter::registerType(TypeRegistry& reg) {
    using T = ThirdPersonCharacter;
    // The method names are spelled exactly as the strings passed to invoke() and cancelInvoke() in
    // the flight and melee code, for example "PunchIsFalse" and "stopDragging". Rename them in
    // both places together. CancelCarConvertin is listed too because cancelSpeedupAnimaton()
    // schedules it, although its body is empty.
    reg.type<T>("ThirdPersonCharacter")
        .field("m_MovingTurnSpeed", &T::m_MovingTurnSpeed)
        .field("m_StationaryTurnSpeed", &T::m_StationaryTurnSpeed)
        .field("m_JumpPower", &T::m_JumpPower)
        .field("m_GravityMultiplier", &T::m_GravityMultiplier)
        .field("m_RunCycleLegOffset", &T::m_RunCycleLegOffset)
        .field("m_MoveSpeedMultiplier", &T::m_MoveSpeedMultiplier)
        .field("m_AnimSpeedMultiplier", &T::m_AnimSpeedMultiplier)
        .field("m_GroundCheckDistance", &T::m_GroundCheckDistance)
        .field("hcc", &T::hcc)
        .field("countController", &T::countController)
        .field("P1", &T::P1)
        .field("P2", &T::P2)
        .field("playerobj", &T::playerobj)
        .field("m_Rigidbody", &T::m_Rigidbody)
        .field("m_Animator", &T::m_Animator)
        .field("m_IsGrounded", &T::m_IsGrounded)
        .field("m_OrigGroundCheckDistance", &T::m_OrigGroundCheckDistance)
        .field("m_TurnAmount", &T::m_TurnAmount)
        .field("m_ForwardAmount", &T::m_ForwardAmount)
        .field("m_GroundNormal", &T::m_GroundNormal)
        .field("m_CapsuleHeight", &T::m_CapsuleHeight)
        .field("m_CapsuleCenter", &T::m_CapsuleCenter)
        .field("m_Capsule", &T::m_Capsule)
        .field("m_Crouching", &T::m_Crouching)
        .field("Land", &T::Land)
        .field("player", &T::player)
        .field("CameraObj", &T::CameraObj)
        .field("flyingFlag", &T::flyingFlag)
        .field("sppedbtn", &T::sppedbtn)
        .field("speedbtnHandler", &T::speedbtnHandler)
        .field("SpeedDownHandler", &T::SpeedDownHandler)
        .field("hittingControls", &T::hittingControls)
        .field("speedupanimation", &T::speedupanimation)
        .field("sppedupfalge", &T::sppedupfalge)
        .field("CarConvertionFlage", &T::CarConvertionFlage)
        .field("IsOnGround", &T::IsOnGround)
        .field("isPunching", &T::isPunching)
        .field("isKicking", &T::isKicking)
        .field("isComboKicking", &T::isComboKicking)
        .field("ComboKickSound", &T::ComboKickSound)
        .field("kickSound", &T::kickSound)
        .field("PunchSound", &T::PunchSound)
        .method("Punching", &T::Punching)
        .method("Kicking", &T::Kicking)
        .method("ComboAction", &T::ComboAction)
        .method("PunchIsFalse", &T::PunchIsFalse)
        .method("KickIsFalse", &T::KickIsFalse)
        .method("ComboIsFalse", &T::ComboIsFalse)
        .method("comboPerformed", &T::comboPerformed)
        .method("Hitting", &T::Hitting)
        .method("flying", &T::flying)
        .method("CallAfter", &T::CallAfter)
        .method("CallBefore", &T::CallBefore)
        .method("SetEnd", &T::SetEnd)
        .method("cancelSpeedupAnimaton", &T::cancelSpeedupAnimaton)
        .method("CancelCarConvertin", &T::CancelCarConvertin)
        .method("dragBody", &T::dragBody)
        .method("stopDragging", &T::stopDragging);
}

}  // namespace mischief
