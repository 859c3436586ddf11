// Swimming, boost, the water states, biting and eating, starving.
#include "player/fish/FishSimulator.h"

#include <algorithm>
#include <cstdio>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace mischief {

namespace {

// Euler angles may come as 0..360; the upright test wants -180..180.
float signedDegrees(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    // 350 comes out as -10, while 180 stays 180.
    return degrees;
}

// Follows key presses and releases, not the held state, so a flag set by an on-screen button
// survives the frames in which its key does nothing.
void track(Input& in, Key key, bool& flag) {
    if (in.getKeyDown(key)) flag = true;
    if (in.getKeyUp(key)) flag = false;
}

}  // namespace

// The method names are also what `invoke`, `cancelInvoke` and scene messages look up, so renaming
// one here means changing every string that uses it.
void FishSimulator::registerType(TypeRegistry& reg) {
    using F = FishSimulator;
    reg.type<F>("FishSimulator")
        .field("rigid", &F::rigid)
        .field("keyPressedW", &F::keyPressedW)
        .field("keyPressedA", &F::keyPressedA)
        .field("keyPressedS", &F::keyPressedS)
        .field("keyPressedD", &F::keyPressedD)
        .field("keyPressedArrowForward", &F::keyPressedArrowForward)
        .field("keyPressedBoost", &F::keyPressedBoost)
        .field("SwimMaxVelocity", &F::SwimMaxVelocity)
        .field("SwimAcceleration", &F::SwimAcceleration)
        .field("BoostCurrentValue", &F::BoostCurrentValue)
        .field("BoostMaxValue", &F::BoostMaxValue)
        .field("BoostAcceleration", &F::BoostAcceleration)
        .field("CurrentVelocity", &F::CurrentVelocity)
        .field("CurrentState", &F::CurrentState)
        .field("RotateUp", &F::RotateUp)
        .field("RotateLeft", &F::RotateLeft)
        .field("WaterUpColliding", &F::WaterUpColliding)
        .field("MouthJoint", &F::MouthJoint)
        .field("AnimationController", &F::AnimationController)
        .field("AttackedPrey", &F::AttackedPrey)
        .field("BloodDefault", &F::BloodDefault)
        .field("MaxHealth", &F::MaxHealth)
        .field("CurrentHealth", &F::CurrentHealth)
        .field("HealthStarvingSpeed", &F::HealthStarvingSpeed)
        .field("ManualAttackButton", &F::ManualAttackButton)
        .method("ForwardButtonDown", &F::ForwardButtonDown)
        .method("ForwardButtonUp", &F::ForwardButtonUp)
        .method("ToggleBoost", &F::ToggleBoost)
        .method("NoseUpButtonDown", &F::NoseUpButtonDown)
        .method("NoseUpButtonUp", &F::NoseUpButtonUp)
        .method("NoseDownButtonDown", &F::NoseDownButtonDown)
        .method("NoseDownButtonUp", &F::NoseDownButtonUp)
        .method("TurnLeftButtonDown", &F::TurnLeftButtonDown)
        .method("TurnLeftButtonUp", &F::TurnLeftButtonUp)
        .method("TurnRightButtonDown", &F::TurnRightButtonDown)
        .method("TurnRightButtonUp", &F::TurnRightButtonUp)
        .method("ManualAttackButtonPressed", &F::ManualAttackButtonPressed)
        .method("EnableManualAttack", &F::EnableManualAttack)
        .method("DisableManualAttack", &F::DisableManualAttack)
        .method("EatPrey", &F::EatPrey)
        .method("TestPlayerStateOnWaterUpCollission", &F::TestPlayerStateOnWaterUpCollission)
        .method("TestPlayerStateOnWaterUpNotColliding", &F::TestPlayerStateOnWaterUpNotColliding)
        .method("TestPlayerStateOnWaterTopCollission", &F::TestPlayerStateOnWaterTopCollission)
        .method("TestPlayerStateOnWaterTopNotColliding", &F::TestPlayerStateOnWaterTopNotColliding)
        .method("ChangeFishStateFromWaterSurfaceToUnderWater", &F::ChangeFishStateFromWaterSurfaceToUnderWater)
        .method("ChangeFishStateFromUnderWaterToWaterSurface", &F::ChangeFishStateFromUnderWaterToWaterSurface)
        .method("IncrementHealthBy", &F::IncrementHealthBy)
        .method("AttackingFishLevController", &F::AttackingFishLevController)
        .method("DoneManualAttack", &F::DoneManualAttack)
        .method("DoneAttack", &F::DoneAttack);
}

void FishSimulator::start() {
    // Replaces any body set in the scene, whereas an animator that is already set is kept.
    rigid = object().getComponent<Rigidbody>();
    if (!AnimationController) AnimationController = object().getComponent<Animator>();
}

void FishSimulator::readKeys() {
    Input& in = input();
    track(in, Key::W, keyPressedW);
    track(in, Key::A, keyPressedA);
    track(in, Key::S, keyPressedS);
    track(in, Key::D, keyPressedD);
    track(in, Key::Up, keyPressedArrowForward);
    track(in, Key::Space, keyPressedBoost);
    // With a pair's keys released the fish swims straight on; a kept value would spin it for ever.
    RotateUp = keyPressedS ? -1.f : keyPressedW ? 1.f : 0.f;
    // When both keys of a pair are held, A wins over D, as S wins over W above.
    RotateLeft = keyPressedA ? -1.f : keyPressedD ? 1.f : 0.f;
}

void FishSimulator::logInput() {
    // Comparing floats exactly works here, since `readKeys` only ever stores -1, 0 or 1.
    if (keyPressedArrowForward == loggedForward_ && RotateLeft == loggedLeft_ && RotateUp == loggedUp_) return;
    loggedForward_ = keyPressedArrowForward;
    loggedLeft_ = RotateLeft;
    loggedUp_ = RotateUp;
    char line[64];
    std::snprintf(line, sizeof line, "Forward %s", keyPressedArrowForward ? "True" : "False");
    Log::info(line);
    std::snprintf(line, sizeof line, "Input Vector (%.1f, %.1f)", RotateLeft, RotateUp);
    Log::info(line);
}

// The order matters: input first, then the turn, then the speed, so the velocity set below already
// points along the new heading.
void FishSimulator::update() {
    readKeys();
    logInput();
    Transform& t = transform();
    // The nose is on the right (x) axis, so pitch turns about z and yaw about y.
    t.rotate({0, RotateLeft, RotateUp});

    const float dt = time().deltaTime();
    const float speedStep = dt * SwimAcceleration;
    // Speed falls at the same rate as it rises. With 5 for both settings, a 0.02 s frame changes
    // it by 0.1 and full speed takes one second.
    CurrentVelocity = std::clamp(CurrentVelocity + (keyPressedArrowForward ? speedStep : -speedStep), 0.f,
                                 SwimMaxVelocity);
    const float boostStep = dt * BoostAcceleration;
    // The factor rests at 1, not 0, because it multiplies the speed. By default it reaches 1.5
    // after half a second, for a top speed of 5 x 1.5 = 7.5.
    BoostCurrentValue =
        std::clamp(BoostCurrentValue + (keyPressedBoost ? boostStep : -boostStep), 1.f, BoostMaxValue);

    if (Rigidbody* body = rigid.get()) {
        // Sets the whole velocity instead of adding to it, so letting go of forward slows the fish
        // by the ramp above.
        body->setVelocity(t.right() * (CurrentVelocity * BoostCurrentValue));
        if (keyPressedArrowForward) body->addForce(t.right() * kForwardForce);
    }

    if (CurrentState == FishState::UnderWater) {
        const float roll = signedDegrees(t.eulerAngles().x);
        // Takes the whole roll out in one step: an angle of 350 reads as -10 and is turned back by
        // 10. The tolerance leaves tiny rolls alone.
        if (roll < -kUprightTolerance || roll > kUprightTolerance) t.rotate({1, 0, 0}, -roll);
    }
}

// Health has no floor here and may drop below zero; `FishLevel` clamps it for the bar and tests
// for zero or less. At the default rate a full fish lasts 1000 s.
void FishSimulator::lateUpdate() {
    CurrentHealth -= HealthStarvingSpeed * time().deltaTime();
}

// State and gravity change together here and in the opposite switch. Setting `CurrentState` alone
// would leave the body with the wrong gravity.
void FishSimulator::ChangeFishStateFromWaterSurfaceToUnderWater() {
    CurrentState = FishState::UnderWater;
    if (Rigidbody* body = rigid.get()) body->useGravity = false;
}

void FishSimulator::ChangeFishStateFromUnderWaterToWaterSurface() {
    CurrentState = FishState::WaterSurface;
    if (Rigidbody* body = rigid.get()) body->useGravity = true;
}

// Touching the top changes the state only while forward is held. Swimming level or nose up brings
// the fish to the surface, and nose down takes it under.
void FishSimulator::TestPlayerStateOnWaterTopCollission() {
    if (!keyPressedArrowForward) return;
    if (CurrentState == FishState::UnderWater && RotateUp >= 0)
        ChangeFishStateFromUnderWaterToWaterSurface();
    else if (CurrentState == FishState::WaterSurface && RotateUp < 0)
        ChangeFishStateFromWaterSurfaceToUnderWater();
}

// `WaterUpColliding` comes first and puts the fish at the surface whatever the steering or state.
// Without it, only a fish at the surface that swims forward with its nose down goes under.
void FishSimulator::TestPlayerStateOnWaterTopNotColliding() {
    if (WaterUpColliding) {
        Log::info("Log 2.0");
        ChangeFishStateFromUnderWaterToWaterSurface();
    } else if (CurrentState == FishState::WaterSurface && RotateUp < 0 && keyPressedArrowForward) {
        Log::info("Log 2.1");
        ChangeFishStateFromWaterSurfaceToUnderWater();
    }
}

// Capped at the top only: 95 plus 10 gives 100.
void FishSimulator::IncrementHealthBy(float value) {
    CurrentHealth = std::min(CurrentHealth + value, MaxHealth);
}

// Without an animator this is false, and `setAttack` does nothing, so biting and eating still run
// their timers.
bool FishSimulator::attacking() const {
    const Animator* anim = AnimationController.get();
    return anim && anim->getBool("Attack");
}

void FishSimulator::setAttack(bool on) {
    if (Animator* anim = AnimationController.get()) anim->setBool("Attack", on);
}

void FishSimulator::EnableManualAttack() {
    if (ManualAttackButton) ManualAttackButton->setActive(true);
}

void FishSimulator::DisableManualAttack() {
    if (ManualAttackButton) ManualAttackButton->setActive(false);
}

void FishSimulator::ManualAttackButtonPressed() {
    // The flag is also set while a prey is held, so a press then starts no bite whose end would
    // cut the chewing short.
    if (attacking()) return;
    setAttack(true);
    invoke("DoneManualAttack", kManualBiteSeconds);
}

void FishSimulator::DoneManualAttack() { setAttack(false); }

// Takes the prey only when the mouth is free. `FishPrey::offer` learns the result by comparing
// `AttackedPrey` with itself afterwards, so a refusal must leave that field unchanged.
void FishSimulator::EatPrey(SceneObject* prey) {
    Log::info("Eat prey");
    if (AttackedPrey || !prey) return;
    // Tells the level rules on the same object, where `FishLevel::DeathCall` counts the prey.
    object().sendMessage("DeathCall", Ref<SceneObject>(prey), false);
    Log::info("Eat prey Inside");
    DisableManualAttack();
    // A bite begun up to a second earlier still has its end pending, which would clear "Attack" in
    // the middle of the two-second hold.
    cancelInvoke("DoneManualAttack");
    IncrementHealthBy(kPreyHealth);
    Transform& p = prey->transform();
    // Parented before the pose is set, because the local values below are meant relative to the
    // mouth.
    if (MouthJoint) p.setParent(&MouthJoint->transform());
    p.setLocalEulerAngles({0, 0, 90});
    p.setLocalPosition({-0.0122f, 0.0143f, 0.0133f});
    // Multiplies the prey's own scale, so a prey at 0.5 is held at 0.4 and sizes still differ.
    p.setLocalScale(p.localScale() * kPreyScale);
    // Marks the mouth as taken until `DoneAttack` clears it.
    AttackedPrey = prey;
    setAttack(true);
    invoke("DoneAttack", kPreyHoldSeconds);
}

void FishSimulator::DoneAttack() {
    setAttack(false);
    // The prey may already be gone when the timer fires, hence the check.
    if (SceneObject* prey = AttackedPrey.get()) engine().destroy(*prey);
    // Frees the mouth, so `FishPrey::onTriggerStay` can offer a prey that is still touching the
    // fish.
    AttackedPrey = nullptr;
}

}  // namespace mischief
