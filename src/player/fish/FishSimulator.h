// The player fish of a swimming level, on a rigid body. It swims along its own right axis: holding
// forward ramps the speed up to `SwimMaxVelocity`, boost ramps a speed factor up to
// `BoostMaxValue`, and the steering keys (or buttons) pitch and yaw it a degree per frame while held.
// The water volumes of the scene switch it between the surface (gravity on) and under water
// (weightless, turned upright about its swimming axis). A prey that reaches the
// mouth is held there, shrunk, for 2 s and then destroyed; eating gives back the health the fish
// loses by starving. Zero health is the level's business.
#pragma once

#include "core/Component.h"
#include "core/Object.h"
#include "player/fish/FishState.h"

namespace mischief {

class Animator;
class Rigidbody;
class SceneObject;
class TypeRegistry;

class FishSimulator : public Component {
  public:
    static constexpr float kForwardForce = 10000;    // added along the right axis while forward is held
    static constexpr float kPreyHealth = 10;         // health a prey gives back
    static constexpr float kPreyHoldSeconds = 2;     // the prey stays in the mouth this long
    static constexpr float kManualBiteSeconds = 1;   // a bite without prey lasts this long
    static constexpr float kPreyScale = 0.8f;        // the held prey's scale factor
    static constexpr float kUprightTolerance = 1;    // degrees of roll left alone under water

    Ref<Rigidbody> rigid;
    bool keyPressedW = false;
    bool keyPressedA = false;
    bool keyPressedS = false;
    bool keyPressedD = false;
    bool keyPressedArrowForward = false;  // Up Arrow or the forward button
    bool keyPressedBoost = false;         // Space held, or toggled by the boost button
    float SwimMaxVelocity = 5;
    float SwimAcceleration = 5;   // speed gained per second while forward is held, lost otherwise
    float BoostCurrentValue = 1;  // speed factor, 1..BoostMaxValue
    float BoostMaxValue = 1.5f;
    float BoostAcceleration = 1;  // change of the factor per second
    float CurrentVelocity = 0;
    FishState CurrentState = FishState::WaterSurface;
    float RotateUp = 0;    // pitch per frame in degrees while W or S is held
    float RotateLeft = 0;  // yaw per frame in degrees while D or A is held
    bool WaterUpColliding = false;
    Ref<SceneObject> MouthJoint;
    Ref<Animator> AnimationController;  // bool "Attack"
    Ref<SceneObject> AttackedPrey;
    Ref<SceneObject> BloodDefault;  // kept for the scene; the fish does not use it
    float MaxHealth = 100;
    float CurrentHealth = 100;
    float HealthStarvingSpeed = 0.1f;  // health lost per second
    Ref<SceneObject> ManualAttackButton;

    // On-screen controls.
    void ForwardButtonDown() { keyPressedArrowForward = true; }
    void ForwardButtonUp() { keyPressedArrowForward = false; }
    void ToggleBoost() { keyPressedBoost = !keyPressedBoost; }
    // Steering held on screen, as the W / S / A / D keys.
    void NoseUpButtonDown() { keyPressedW = true; }
    void NoseUpButtonUp() { keyPressedW = false; }
    void NoseDownButtonDown() { keyPressedS = true; }
    void NoseDownButtonUp() { keyPressedS = false; }
    void TurnLeftButtonDown() { keyPressedA = true; }
    void TurnLeftButtonUp() { keyPressedA = false; }
    void TurnRightButtonDown() { keyPressedD = true; }
    void TurnRightButtonUp() { keyPressedD = false; }
    void ManualAttackButtonPressed();
    void EnableManualAttack();
    void DisableManualAttack();

    // Called by the scene's prey and water volumes.
    void EatPrey(SceneObject* prey);
    void TestPlayerStateOnWaterUpCollission() { WaterUpColliding = true; }
    void TestPlayerStateOnWaterUpNotColliding() { WaterUpColliding = false; }
    void TestPlayerStateOnWaterTopCollission();
    void TestPlayerStateOnWaterTopNotColliding();
    void ChangeFishStateFromWaterSurfaceToUnderWater();
    void ChangeFishStateFromUnderWaterToWaterSurface();
    void IncrementHealthBy(float value);
    void AttackingFishLevController() {}

    void DoneManualAttack();
    void DoneAttack();

    void start() override;
    void update() override;
    void lateUpdate() override;

    static void registerType(TypeRegistry& reg);

  private:
    void readKeys();
    void logInput();
    void setAttack(bool on);
    bool attacking() const;

    // What was last logged, so the input lines appear when the input changes, not every frame.
    bool loggedForward_ = false;
    float loggedLeft_ = 0, loggedUp_ = 0;
};

}  // namespace mischief
