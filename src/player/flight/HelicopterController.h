// Arcade helicopter flight model on a rigid body. Every frame the held inputs ramp the smoothed
// input `hMove` (x turn, y forward) and the throttle `Speed` ramps the engine force; every physics
// step the engine lifts the body less the higher it is, forward input pushes it along its own
// forward axis and tilts it, and turn input yaws it. Rotors and engine pitch follow the engine force.
//
// Enabled only while the hero flies: enabling gives the body its flying mass and drags, disabling
// gives back the walking hero's settings.
#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class AudioSource;
class HeliRotorController;
class Rigidbody;
class SceneObject;
class TypeRegistry;

class HelicopterController : public Component {
  public:
    static constexpr float kMaxEngineForce = 15;   // lift acceleration at ground level, m/s^2
    static constexpr float kThrottleUpStep = 0.2f;     // per frame with Speed = 1
    static constexpr float kThrottleDownStep = 0.4f;   // per frame with Speed = -1
    static constexpr float kMainRotorFactor = 80;  // rotor degrees per second per unit of force
    static constexpr float kSubRotorFactor = 40;
    static constexpr float kPitchDivisor = 40;     // engine sound pitch = force / this
    static constexpr float kMaxPitch = 1.2f;
    // Body settings while flying and while walking.
    static constexpr float kFlyingMass = 100, kFlyingDrag = 1, kFlyingAngularDrag = 4;
    static constexpr float kWalkingMass = 1, kWalkingDrag = 0, kWalkingAngularDrag = 0.05f;

    Ref<AudioSource> HelicopterSound;  // engine; its pitch follows the engine force
    Ref<Rigidbody> HelicopterModel;    // the body that flies
    Ref<HeliRotorController> MainRotorController;
    Ref<HeliRotorController> SubRotorController;
    // Kept for the on-screen buttons and the hero's landing; the flight model reads none of them.
    bool isEngineStarted = false;
    bool isSpeedDownPressed = false;
    bool isSpeedUpPressed = false;
    bool isLeftPressed = false;      // sideways input held: moves the turn input
    bool isRightPressed = false;
    bool isForwardPressed = false;   // forward / backward input held
    bool isReversePressed = false;
    bool TurnLeftPressed = false;    // direct yaw input held
    bool TurnRightPressed = false;
    float TurnForce = 3;             // yaw strength and yaw smoothing rate
    float ForwardForce = 10;         // forward thrust per unit of forward input, per unit of mass
    float ForwardTiltForce = 20;     // pitch in degrees at full forward input
    float TurnTiltForce = 30;        // roll in degrees at full turn input
    float EffectiveHeight = 100;     // height at which the lift falls to zero
    int Speed = 0;                   // throttle: 1 raises, -1 lowers, 0 holds the engine force
    float turnTiltForcePercent = 1.5f;  // turn blend factor while moving forward
    float turnForcePercent = 1.3f;      // strength of the direct yaw input
    float _engineForce = 0;          // storage of EngineForce
    Ref<SceneObject> player;         // the hero's rig
    Vec2 hMove{0, 0};                // smoothed input: x turn, y forward, each -1..1
    Vec2 hTilt{0, 0};                // current roll (x) and pitch (y), degrees
    float hTurn = 0;                 // current yaw torque per unit of mass
    bool IsOnGround = true;          // the body touches something

    float EngineForce() const { return _engineForce; }
    // Also spins the rotors and sets the engine sound's pitch.
    void setEngineForce(float value);

    // On-screen button handlers: pointer down sets, pointer up resets.
    void SpeedABCBtnPressedPointerDown() { Speed = -1; }
    void SpeedABCBtnPressedPointerUp() { Speed = 0; }
    void SpeedUpBtnPressedPointerDown() { Speed = 1; }
    void SpeedUpBtnPressedPointerUp() { Speed = 0; }
    void SpeedDownBtnPressedPointerDown() { isSpeedDownPressed = true; }
    void SpeedDownBtnPressedPointerUp() { isSpeedDownPressed = false; }
    void LeftPressedPointerDown() { isLeftPressed = true; }
    void LeftPressedPointerUp() { isLeftPressed = false; }
    void RightPressedPointerDown() { isRightPressed = true; }
    void RightPressedPointerUp() { isRightPressed = false; }
    void ForwardPressedPointerDown() { isForwardPressed = true; }
    void ForwardPressedPointerUp() { isForwardPressed = false; }
    void ReversePressedPointerDown() { isReversePressed = true; }
    void ReversePressedPointerUp() { isReversePressed = false; }
    void TurnLeftPressedPointerDown() { TurnLeftPressed = true; }
    void TurnLeftPressedPointerUp() { TurnLeftPressed = false; }
    void TurnRightPressedPointerDown() { TurnRightPressed = true; }
    void TurnRightPressedPointerUp() { TurnRightPressed = false; }

    // Clears every input flag (the hero's landing, and the first frame).
    void clearInputs();

    void applyFields() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionStay(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

    static void registerType(TypeRegistry& reg);

  private:
    void applyThrottle();
    void readHeldInputs();
    void liftProcess();
    void moveProcess();
    void tiltProcess();
};

}  // namespace mischief
