// The flight model: input ramps per frame, lift / thrust / yaw / tilt per physics step.
#include "player/flight/HelicopterController.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "player/flight/HeliRotorController.h"

namespace mischief {

namespace {

// a + (b - a) t with t clamped to 0..1.
float blend(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

// One self-centring step of a smoothed input: `step` towards 0, never past it, so a released
// input comes to rest instead of flickering around zero.
float centringStep(float value, float step) {
    // With a value of 0.01 and a step of 0.02 this returns -0.01, which lands exactly on zero.
    if (value > 0) return -std::min(step, value);
    if (value < 0) return std::min(step, -value);
    return 0;
}

}  // namespace

// Rotors and sound are updated together with the stored force, and a missing one is skipped. A
// force of 15 gives 1200 and 600 degrees per second and a pitch of 0.375. The force itself is not
// limited here; applyThrottle() keeps its own results within 0 to kMaxEngineForce.
void HelicopterController::setEngineForce(float value) {
    _engineForce = value;
    if (HeliRotorController* main = MainRotorController.get()) main->setRotarSpeed(value * kMainRotorFactor);
    if (HeliRotorController* sub = SubRotorController.get()) sub->setRotarSpeed(value * kSubRotorFactor);
    if (AudioSource* sound = HelicopterSound.get()) sound->pitch = std::clamp(value / kPitchDivisor, 0.f, kMaxPitch);
}

// Scene data writes _engineForce directly, so the loaded value is passed through the setter to
// reach the rotors and the sound.
void HelicopterController::applyFields() { setEngineForce(_engineForce); }

// Speed and the smoothed hMove are left alone, so a caller that also wants the throttle on hold
// must reset Speed itself, as start() does.
void HelicopterController::clearInputs() {
    isEngineStarted = isSpeedDownPressed = isSpeedUpPressed = false;
    isLeftPressed = isRightPressed = isForwardPressed = isReversePressed = false;
    TurnLeftPressed = TurnRightPressed = false;
}

void HelicopterController::start() {
    clearInputs();
    Speed = 0;
    if (!HelicopterModel) HelicopterModel = object().getComponent<Rigidbody>();
    Log::info("Rigid body is being called");
}

void HelicopterController::onEnable() {
    // Contacts reach enabled components only: what the flag held when the flight model was last
    // on is stale. The coming physics steps report whatever the body touches now.
    IsOnGround = false;
    // The body is looked up here as well as in start(), because the flying settings below need it
    // at once.
    if (!HelicopterModel) HelicopterModel = object().getComponent<Rigidbody>();
    if (Rigidbody* body = HelicopterModel.get()) {
        body->mass = kFlyingMass;
        body->drag = kFlyingDrag;
        body->angularDrag = kFlyingAngularDrag;
    }
}

void HelicopterController::onDisable() {
    if (Rigidbody* body = HelicopterModel.get()) {
        body->mass = kWalkingMass;
        body->drag = kWalkingDrag;
        body->angularDrag = kWalkingAngularDrag;
        // Walking locks rotation on all axes; update() replaces this with the Z lock once flight
        // is enabled again.
        body->constraints = RigidbodyConstraints::FreezeRotation;
    }
}

void HelicopterController::applyThrottle() {
    // The steps are per update and not scaled by time: from 0 to full force takes about 75
    // updates, and back down about 38.
    if (Speed == -1) {
        float force = EngineForce() - kThrottleDownStep;
        setEngineForce(force < 0 ? 0 : force);
    } else if (Speed == 1) {
        float force = EngineForce() + kThrottleUpStep;
        setEngineForce(force > kMaxEngineForce ? kMaxEngineForce : force);
    }
}

// Centring steps are computed first and a held flag then replaces them, so an input either ramps
// or returns, never both. Reverse is read after forward and right after left, so the later one
// wins when both are held. With a step of 0.02, a released input of 0.5 needs about 25 updates to
// reach zero.
void HelicopterController::readHeldInputs() {
    const float step = time().fixedDeltaTime();
    float tempForward = centringStep(hMove.y, step);
    float tempTurn = centringStep(hMove.x, step);
    // On the ground a held input acts for one frame only: the flag is dropped after reading.
    const bool clear = IsOnGround;
    auto take = [clear](bool& flag) {
        const bool held = flag;
        if (clear) flag = false;
        return held;
    };
    if (take(isForwardPressed)) tempForward = step;
    if (take(isReversePressed)) tempForward = -step;
    if (take(isLeftPressed)) tempTurn = -step;
    if (take(isRightPressed)) tempTurn = step;
    Rigidbody* body = HelicopterModel.get();
    // Direct yaw weakens with forward or backward speed input: with the default 1.3 and a mass of
    // 100 it is 130 at rest and 30 at full input. It uses hMove.y from before this update's step.
    const float yaw = (turnForcePercent - std::fabs(hMove.y)) * (body ? body->mass : 0);
    // take() stands before the body test so that the flag is still dropped on the ground when
    // there is no body.
    if (take(TurnLeftPressed) && body) body->addRelativeTorque({0, -yaw, 0});
    if (take(TurnRightPressed) && body) body->addRelativeTorque({0, yaw, 0});
    hMove.x = std::clamp(hMove.x + tempTurn, -1.f, 1.f);
    hMove.y = std::clamp(hMove.y + tempForward, -1.f, 1.f);
}

void HelicopterController::update() {
    Rigidbody* body = HelicopterModel.get();
    // onEnable() leaves the constraints alone, so this is what lifts the full rotation lock left
    // by onDisable().
    if (body) body->constraints = RigidbodyConstraints::FreezeRotationZ;
    applyThrottle();
    readHeldInputs();
}

void HelicopterController::liftProcess() {
    Rigidbody& body = *HelicopterModel;
    // Heights below zero count as ground level and those above EffectiveHeight give no lift. At
    // height 25 of 100, a force of 12 on a mass of 100 gives 0.75 * 12 * 100 = 900. The force acts
    // along the body's own up axis, so a tilted body gets less vertical lift.
    const float h = std::clamp(body.position().y / EffectiveHeight, 0.f, 1.f);
    body.addRelativeForce({0, (1 - h) * EngineForce() * body.mass, 0});
}

void HelicopterController::moveProcess() {
    Rigidbody& body = *HelicopterModel;
    const float step = time().fixedDeltaTime();
    // Forward input fades the turn towards its reduced form. With the defaults, full turn input
    // gives 3 without forward input and 3 * (1.5 - 1) = 1.5 at full forward. Backward input gives
    // a blend weight of 0, so the turn keeps its full strength.
    const float turn =
        TurnForce * blend(hMove.x, hMove.x * (turnTiltForcePercent - std::fabs(hMove.y)), std::max(0.f, hMove.y));
    // The torque eases towards its target: at a step of 0.02 and a TurnForce of 3 it closes 6
    // percent of the gap per physics step.
    hTurn = blend(hTurn, turn, step * TurnForce);
    body.addRelativeTorque({0, hTurn * body.mass, 0});
    // Backward input tilts the body but never pushes it backwards.
    body.addRelativeForce({0, 0, std::max(0.f, hMove.y * ForwardForce * body.mass)});
}

void HelicopterController::tiltProcess() {
    Transform& t = HelicopterModel->transform();
    const float step = time().fixedDeltaTime();
    // Tilt closes a fraction of the gap equal to the step: with 0.02 and a pitch target of 20, the
    // first step from level gives 0.4 degrees. Released input eases back to level the same way.
    hTilt.x = blend(hTilt.x, hMove.x * TurnTiltForce, step);
    hTilt.y = blend(hTilt.y, hMove.y * ForwardTiltForce, step);
    // Yaw is read back from the body so that the turning produced by the torques survives; pitch
    // and roll are replaced by the smoothed tilt.
    const float yaw = t.localEulerAngles().y;
    t.setLocalEulerAngles({hTilt.y, yaw, -hTilt.x});
}

// The three steps dereference HelicopterModel without a check, so this test has to come first.
void HelicopterController::fixedUpdate() {
    if (!HelicopterModel) return;
    liftProcess();
    moveProcess();
    tiltProcess();
}

void HelicopterController::onCollisionEnter(const Collision&) { IsOnGround = true; }

// Staying contacts set the flag again after onEnable() has cleared it, and after one of several
// contacts ends while another remains.
void HelicopterController::onCollisionStay(const Collision&) { IsOnGround = true; }

void HelicopterController::onCollisionExit(const Collision&) { IsOnGround = false; }

void HelicopterController::registerType(TypeRegistry& reg) {
    using H = HelicopterController;
    // EngineForce is bound to the raw storage, so loading it bypasses setEngineForce() until
    // applyFields() runs.
    reg.type<H>("HelicopterController")
        .field("HelicopterSound", &H::HelicopterSound)
        .field("HelicopterModel", &H::HelicopterModel)
        .field("MainRotorController", &H::MainRotorController)
        .field("SubRotorController", &H::SubRotorController)
        .field("isEngineStarted", &H::isEngineStarted)
        .field("isSpeedDownPressed", &H::isSpeedDownPressed)
        .field("isSpeedUpPressed", &H::isSpeedUpPressed)
        .field("isLeftPressed", &H::isLeftPressed)
        .field("isRightPressed", &H::isRightPressed)
        .field("isForwardPressed", &H::isForwardPressed)
        .field("isReversePressed", &H::isReversePressed)
        .field("TurnLeftPressed", &H::TurnLeftPressed)
        .field("TurnRightPressed", &H::TurnRightPressed)
        .field("TurnForce", &H::TurnForce)
        .field("ForwardForce", &H::ForwardForce)
        .field("ForwardTiltForce", &H::ForwardTiltForce)
        .field("TurnTiltForce", &H::TurnTiltForce)
        .field("EffectiveHeight", &H::EffectiveHeight)
        .field("Speed", &H::Speed)
        .field("turnTiltForcePercent", &H::turnTiltForcePercent)
        .field("turnForcePercent", &H::turnForcePercent)
        .field("EngineForce", &H::_engineForce)
        .field("player", &H::player)
        .field("hMove", &H::hMove)
        .field("hTilt", &H::hTilt)
        .field("hTurn", &H::hTurn)
        .field("IsOnGround", &H::IsOnGround)
        .method("SpeedABCBtnPressedPointerDown", &H::SpeedABCBtnPressedPointerDown)
        .method("SpeedABCBtnPressedPointerUp", &H::SpeedABCBtnPressedPointerUp)
        .method("SpeedUpBtnPressedPointerDown", &H::SpeedUpBtnPressedPointerDown)
        .method("SpeedUpBtnPressedPointerUp", &H::SpeedUpBtnPressedPointerUp)
        .method("SpeedDownBtnPressedPointerDown", &H::SpeedDownBtnPressedPointerDown)
        .method("SpeedDownBtnPressedPointerUp", &H::SpeedDownBtnPressedPointerUp)
        .method("LeftPressedPointerDown", &H::LeftPressedPointerDown)
        .method("LeftPressedPointerUp", &H::LeftPressedPointerUp)
        .method("RightPressedPointerDown", &H::RightPressedPointerDown)
        .method("RightPressedPointerUp", &H::RightPressedPointerUp)
        .method("ForwardPressedPointerDown", &H::ForwardPressedPointerDown)
        .method("ForwardPressedPointerUp", &H::ForwardPressedPointerUp)
        .method("ReversePressedPointerDown", &H::ReversePressedPointerDown)
        .method("ReversePressedPointerUp", &H::ReversePressedPointerUp)
        .method("TurnLeftPressedPointerDown", &H::TurnLeftPressedPointerDown)
        .method("TurnLeftPressedPointerUp", &H::TurnLeftPressedPointerUp)
        .method("TurnRightPressedPointerDown", &H::TurnRightPressedPointerDown)
        .method("TurnRightPressedPointerUp", &H::TurnRightPressedPointerUp);
}

}  // namespace mischief
