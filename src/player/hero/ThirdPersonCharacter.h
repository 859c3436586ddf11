// The hero of the fight and flying levels: a physics body moved by its animation. Move() turns an
// input direction into forward and turn amounts for the animator, and while grounded the
// animation's own motion (root motion) sets the body's velocity; jumping, extra gravity in the
// air, crouching under low ceilings and the ground test are its own. flying() switches the rig
// between on foot (walking components on, flight model off) and flying (HelicopterController on),
// swapping the on-screen control sets and the animation.
//
// The walking half lives in ThirdPersonCharacterMove.cpp, the flight switch and the pose steps in
// ThirdPersonCharacterFlight.cpp, the melee attacks (short-lived attack flags that
// EnemyScriptController turns into damage) in ThirdPersonCharacterMelee.cpp.
#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"
#include "platform/animation/Animator.h"

namespace mischief {

class AudioSource;
class CapsuleCollider;
class HelicopterController;
class Rigidbody;
class SceneObject;
class TypeRegistry;

class ThirdPersonCharacter : public Component, public RootMotionReceiver {
  public:
    // ---- walking (scene data) ----
    float m_MovingTurnSpeed = 360;     // degrees per second at full turn, moving at full forward
    float m_StationaryTurnSpeed = 180;  // degrees per second at full turn, standing
    float m_JumpPower = 12;            // upward speed a jump sets
    float m_GravityMultiplier = 2;     // gravity factor while airborne
    float m_RunCycleLegOffset = 0.2f;  // run-cycle phase offset that picks a jump's leading leg
    float m_MoveSpeedMultiplier = 1;   // factor on the animation's motion
    float m_AnimSpeedMultiplier = 1;   // animator playback speed while moving on the ground
    float m_GroundCheckDistance = 0.5f;  // ground ray length; shortened while rising

    // ---- flight switch (scene data) ----
    Ref<HelicopterController> hcc;  // the scene's, found before the first frame
    int countController = 0;        // SetEnd calls since the last landing
    Ref<SceneObject> P1;            // take-off reference pose
    Ref<SceneObject> P2;            // landing reference pose
    Ref<SceneObject> playerobj;     // the body part that takes those poses

    // ---- own parts and walking state ----
    Ref<Rigidbody> m_Rigidbody;
    Ref<Animator> m_Animator;
    bool m_IsGrounded = false;
    float m_OrigGroundCheckDistance = 0.5f;
    static constexpr float k_Half = 0.5f;  // the crouch factor
    float m_TurnAmount = 0;     // radians, of the last Move
    float m_ForwardAmount = 0;  // of the last Move
    Vec3 m_GroundNormal{0, 0, 0};
    float m_CapsuleHeight = 0;  // standing shape, taken before the first frame
    Vec3 m_CapsuleCenter{0, 0, 0};
    Ref<CapsuleCollider> m_Capsule;
    bool m_Crouching = false;

    // ---- flight switch: rig and on-screen controls (scene data) ----
    Ref<AudioSource> Land;        // landing sound
    Ref<SceneObject> player;      // the rig carrying this, ThirdPersonUserControl, HelicopterController
    Ref<SceneObject> CameraObj;   // a camera rig whose follow camera is switched off at start
    bool flyingFlag = true;       // true on foot, false while flying
    Ref<SceneObject> sppedbtn;    // flight controls (speed buttons)
    Ref<SceneObject> speedbtnHandler;
    Ref<SceneObject> SpeedDownHandler;
    Ref<SceneObject> hittingControls;   // attack buttons
    Ref<SceneObject> speedupanimation;  // the speed-control hint
    bool sppedupfalge = true;           // the hint may still be shown
    bool CarConvertionFlage = true;
    bool IsOnGround = false;  // set by every collision

    // ---- melee attacks ----
    bool isPunching = false;      // a punch is under way (cleared kAttackSeconds after the last punch)
    bool isKicking = false;       // a kick is under way
    bool isComboKicking = false;  // a combo kick is under way
    Ref<AudioSource> ComboKickSound;  // attack sounds (scene), stopped before the first frame
    Ref<AudioSource> kickSound;
    Ref<AudioSource> PunchSound;

    // The rig's flight object: child kFlightGroupChild of the rig, its child kFlightObjectChild.
    static constexpr size_t kFlightGroupChild = 8;
    static constexpr size_t kFlightObjectChild = 2;
    static constexpr float kRayLift = 0.1f;          // the ground ray starts this far above the feet
    static constexpr float kRisingCheckDistance = 0.01f;
    static constexpr float kJumpCheckDistance = 0.1f;
    static constexpr float kAnimatorDampTime = 0.1f;
    static constexpr float kPoseBlendRate = 40;      // pose steps blend by this x frame time
    static constexpr float kHintSeconds = 2;         // the speed hint stays up this long
    static constexpr float kCancelConversionSeconds = 2;
    static constexpr float kDragSeconds = 3;
    static constexpr float kAttackSeconds = 0.5f;  // an attack flag's life after its button
    // A punch or kick draws 0..9; this or more picks the plain variant, less the "LF" one.
    static constexpr int kPlainVariantFrom = 6;

    // One step of walking: `move` in world space (length up to 1).
    void Move(Vec3 move, bool crouch, bool jump);

    // Take-off / landing (the fly button), pose steps (by name or animation events).
    void flying();
    void CallAfter();
    void CallBefore();
    void SetEnd();
    void cancelSpeedupAnimaton();
    void CancelCarConvertin() {}
    void dragBody();
    void stopDragging();

    // Attack buttons; each press keeps its flag up for another kAttackSeconds.
    void Punching();
    void Kicking();
    void ComboAction();
    void PunchIsFalse();
    void KickIsFalse();
    void ComboIsFalse();
    void comboPerformed();
    // All three flags up with no timed end.
    void Hitting();

    // The rig's flight object (child 8 of the rig, its child 2), or null.
    SceneObject* flightObject() const;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void onAnimatorMove(Animator& animator) override;

    static void registerType(TypeRegistry& reg);

  private:
    void CheckGroundStatus();
    void ApplyExtraTurnRotation();
    void HandleGroundedMovement(bool crouch, bool jump);
    void HandleAirborneMovement();
    void ScaleCapsuleForCrouching(bool crouch);
    void PreventStandingInLowHeadroom();
    bool headroomBlocked() const;  // the upward sphere cast from the body hits something
    void UpdateAnimator(Vec3 move);
    void takeOff();
    void land();
    void poseTowards(const SceneObject* reference);
    void setRigControls(bool walking);

    bool warnedNoFlightObject_ = false;
};

}  // namespace mischief
