// Tank-style walking, turning and jumping of the prank player on a physics body.
#include "player/character/ThirdPersonController.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/TouchPad.h"
#include "prank/GameController.h"
#include "prank/SoundManager.h"

namespace mischief {

namespace {

// The unit vector of `v`, or zero for a vector too short to have a direction.
Vec3 unitOrZero(Vec3 v) {
    // The cutoff avoids dividing by zero: a jump from a standstill gets no sideways push instead
    // of an undefined one.
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3{0, 0, 0};
}

}  // namespace

// A target that is already assigned wins; only an empty one is filled from this object.
void ThirdPersonController::Setup() {
    if (!target) target = object().getComponent<Rigidbody>();
}

// An assigned joystick is kept. When the named object is absent JoyStick stays empty, so a later
// call searches again.
void ThirdPersonController::GetJoyStick() {
    if (JoyStick) return;
    if (SceneObject* o = engine().find(kJoystickObjectName)) JoyStick = o->getComponent<TouchJoystick>();
}

void ThirdPersonController::GetTouchPad() {
    if (TouchPad) return;
    // The qualified name is needed because the member TouchPad hides the class of the same name.
    if (SceneObject* o = engine().find(kTouchPadObjectName)) TouchPad = o->getComponent<mischief::TouchPad>();
}

// Runs first in update, so turning uses this frame's values and the physics steps use the latest
// ones stored here. A missing control writes 0 rather than leaving its last deflection in place;
// the flag limits the warning to one per component.
void ThirdPersonController::GetInput() {
    if ((!JoyStick || !TouchPad) && !warnedNoControls_) {
        warnedNoControls_ = true;
        Log::warning("ThirdPersonController on '" + object().path() +
                     "': JoyStick or TouchPad is not assigned; the missing control reads as released");
    }
    VerticalMovement = JoyStick ? JoyStick->vertical() : 0.f;
    HorizontalMovement = JoyStick ? JoyStick->horizontal() : 0.f;
    VerticalTouchPadMovement = TouchPad ? TouchPad->horizontal() : 0.f;
    HorizontalTouchPadMovement = TouchPad ? TouchPad->vertical() : 0.f;
}

// Without mouse button 1 only the "Sidestep" axis counts. With it held, the stronger of that axis
// and the joystick wins, sign included: -0.5 against 0.3 gives -0.5, and a tie goes to the
// joystick.
float ThirdPersonController::SidestepAxisInput() const {
    const float sidestep = input().getAxis("Sidestep");
    if (!input().getMouseButton(1)) return sidestep;
    return std::fabs(sidestep) > std::fabs(HorizontalMovement) ? sidestep : HorizontalMovement;
}

// The button alone is not enough under the defaults: with requireLock on and controlLock off, the
// cursor must be locked as well. Clearing requireLock or setting controlLock lifts that condition.
bool ThirdPersonController::padTurns() const {
    return input().getMouseButton(1) && (!requireLock || controlLock || input().cursorLocked());
}

void ThirdPersonController::AttackStart() {
    object().sendMessage("StartAttack");
}

// The hub is fetched after the wait, not before, so the sound goes to whichever controller exists
// by then.
Routine ThirdPersonController::walkDelay() {
    co_await WaitSeconds{kWalkDelaySeconds};
    GameController* hub = GameController::instance();
    if (hub && hub->manageSound) hub->manageSound->createActionSound(0);
}

// Setup must come first, since the check below it relies on the default body. With no body the
// component disables itself.
void ThirdPersonController::start() {
    Setup();
    if (!target) {
        Log::error("No target assigned. Please correct and restart.");
        setEnabled(false);
        return;
    }
    // Only this component turns the body; collisions must not spin it.
    target->setFreezeRotation(true);
    walking = false;
}

// Turning is scaled by frame time, while walking and jumping wait for fixedUpdate.
void ThirdPersonController::update() {
    GetInput();
    if (!target) return;
    const bool pad = padTurns();
    const float turnInput = pad ? VerticalTouchPadMovement : HorizontalMovement;
    const float rate = pad ? mouseTurnSpeed : turnSpeed;
    // Speeds are in radians but rotate is given degrees: turnSpeed 2 at full deflection over 0.02
    // s is 0.04 radians, about 2.3 degrees.
    const float radians = turnInput * rate * time().deltaTime();
    if (radians != 0) target->transform().rotate(Vec3{0, 1, 0}, radians * kRadToDeg, Space::Self);
}

// With the default offset 0.7 and reach 0.5, the probe covers the stretch from 0.7 to 1.2 below
// the body's position, along its own up axis.
Vec3 ThirdPersonController::groundProbeStart() const {
    const Transform& t = target->transform();
    return t.position() - t.up() * groundedCheckOffset;
}

// Each step takes one of three ways: flight, jump or walk. The probe result is stored first
// because drag, jumping and steering all depend on it.
void ThirdPersonController::fixedUpdate() {
    if (!target) return;
    const Transform& body = target->transform();
    const Vec3 down = -body.up();
    Physics* physics = Physics::of(engine());
    // Without a physics world this is false, so the body is treated as airborne.
    grounded = physics && physics->raycast(groundProbeStart(), down, groundedDistance,
                                           groundLayers.bits);
    if (!grounded) {
        // Ballistic flight: no drag, no jump, no steering; the footsteps keep their state.
        target->drag = 0;
        // Records that the jump really left the ground; landing afterwards re-arms a button that
        // is still held.
        if (heldJumpSpent_) airborneSinceJump_ = true;
        return;
    }
    target->drag = groundDrag;

    const bool jumpHeld = input().getButton("Jump");
    // Runs only on the ground, so airborneSinceJump_ here means the body has landed again. Until
    // then, or until release, a held button stays spent.
    if (heldJumpSpent_ && (airborneSinceJump_ || !jumpHeld)) heldJumpSpent_ = airborneSinceJump_ = false;
    // A request through isJumping skips the held-button check, but it is still served only on the
    // ground.
    if (isJumping || (jumpHeld && !heldJumpSpent_)) {
        isJumping = false;
        // A requested jump with the button up leaves nothing to wait for, so the flag follows the
        // button.
        heldJumpSpent_ = jumpHeld;
        // The sideways part has a fixed size of 0.7 along the current velocity, however fast the
        // body moves.
        const Vec3 change = jumpSpeed * body.up() + directionalJumpFactor * unitOrZero(target->velocity());
        target->addForce(change, ForceMode::VelocityChange);
        for (const JumpDelegate& callback : onJump)
            if (callback) callback();
        // Leaving here keeps the idle branch below from wiping the horizontal velocity in the step
        // of the jump.
        return;
    }

    const Vec3 direction = body.forward() * VerticalMovement + body.right() * SidestepAxisInput();
    float stepSpeed = speed;
    // The two divisions stack: with a downscale of 2, speed 8 becomes 4 in walk mode or backwards,
    // and 2 when both apply.
    if (walking) stepSpeed /= walkSpeedDownscale;
    if (VerticalMovement < 0) stepSpeed /= walkSpeedDownscale;
    // The threshold also keeps normalize away from a zero vector.
    if (glm::length(direction) > inputThreshold) {
        // The push does not grow with the deflection: any input past the threshold walks at full speed.
        target->addForce(glm::normalize(direction) * stepSpeed, ForceMode::VelocityChange);
        setFootsteps(true);
    } else {
        setFootsteps(false);
        // Stops sliding at once instead of waiting for drag, and keeps the vertical velocity so
        // falling or rising is not cut off.
        target->setVelocity(Vec3{0, target->velocity().y, 0});
    }
}

// Switches the source only on a change, so steady walking does not enable it again every physics
// step.
void ThirdPersonController::setFootsteps(bool on) {
    AudioSource* steps = object().getComponent<AudioSource>();
    if (steps && steps->enabled() != on) steps->setEnabled(on);
}

void ThirdPersonController::registerType(TypeRegistry& reg) {
    reg.type<ThirdPersonController>("ThirdPersonController")
        .field("target", &ThirdPersonController::target)
        .field("speed", &ThirdPersonController::speed)
        .field("walkSpeedDownscale", &ThirdPersonController::walkSpeedDownscale)
        .field("turnSpeed", &ThirdPersonController::turnSpeed)
        .field("mouseTurnSpeed", &ThirdPersonController::mouseTurnSpeed)
        .field("jumpSpeed", &ThirdPersonController::jumpSpeed)
        .field("groundLayers", &ThirdPersonController::groundLayers)
        .field("groundedCheckOffset", &ThirdPersonController::groundedCheckOffset)
        .field("JoyStick", &ThirdPersonController::JoyStick)
        .field("TouchPad", &ThirdPersonController::TouchPad)
        .field("showGizmos", &ThirdPersonController::showGizmos)
        .field("requireLock", &ThirdPersonController::requireLock)
        .field("controlLock", &ThirdPersonController::controlLock)
        .field("VerticalMovement", &ThirdPersonController::VerticalMovement)
        .field("HorizontalMovement", &ThirdPersonController::HorizontalMovement)
        .field("VerticalTouchPadMovement", &ThirdPersonController::VerticalTouchPadMovement)
        .field("HorizontalTouchPadMovement", &ThirdPersonController::HorizontalTouchPadMovement)
        .field("grounded", &ThirdPersonController::grounded)
        .field("walking", &ThirdPersonController::walking)
        .field("isJumping", &ThirdPersonController::isJumping)
        .method("Setup", &ThirdPersonController::Setup)
        .method("GetJoyStick", &ThirdPersonController::GetJoyStick)
        .method("GetTouchPad", &ThirdPersonController::GetTouchPad)
        .method("GetInput", &ThirdPersonController::GetInput)
        .method("AttackStart", &ThirdPersonController::AttackStart)
        .method("walkDelay", &ThirdPersonController::walkDelay);
}

}  // namespace mischief
