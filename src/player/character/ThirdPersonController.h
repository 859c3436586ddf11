// Moves the prank player tank-style on its Rigidbody: the joystick turns the body about its up
// axis every frame; every physics step a ground probe sets the drag and a jump or walking impulse
// is applied along the body's own axes. Needs the footstep AudioSource on the same object.
#pragma once

#include <functional>
#include <vector>

#include "core/Component.h"
#include "core/Layers.h"
#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class Rigidbody;
class TouchJoystick;
class TouchPad;
class TypeRegistry;

using JumpDelegate = std::function<void()>;

class ThirdPersonController : public Component {
  public:
    Ref<Rigidbody> target;         // default: the body on this object
    float speed = 0;               // velocity change per physics step while walking
    float walkSpeedDownscale = 2;  // divides speed in walk mode, and again when moving backwards
    float turnSpeed = 2;           // radians per second at full joystick deflection
    float mouseTurnSpeed = 0.3f;   // radians per second at full touch-pad deflection
    float jumpSpeed = 1;
    LayerMask groundLayers;  // what the ground probe may hit
    float groundedCheckOffset = 0.7f;
    Ref<TouchJoystick> JoyStick;
    Ref<mischief::TouchPad> TouchPad;
    bool showGizmos = true;
    bool requireLock = true;
    bool controlLock = false;
    std::vector<JumpDelegate> onJump;  // run in order after every jump impulse
    float VerticalMovement = 0;        // joystick "Vertical"
    float HorizontalMovement = 0;      // joystick "Horizontal"
    // The pad's axes are crossed on purpose: this one holds the pad's "Horizontal".
    float VerticalTouchPadMovement = 0;
    float HorizontalTouchPadMovement = 0;  // the pad's "Vertical"; read, not used for motion
    bool grounded = false;
    bool walking = false;
    bool isJumping = false;  // jump request; the next grounded physics step consumes it

    static constexpr float inputThreshold = 0.01f;
    static constexpr float groundDrag = 5.0f;
    static constexpr float directionalJumpFactor = 0.7f;
    static constexpr float groundedDistance = 0.5f;
    // Seconds before walkDelay asks for action sound 0.
    static constexpr float kWalkDelaySeconds = 2.0f;
    // Object names GetJoyStick and GetTouchPad look for.
    static constexpr const char* kJoystickObjectName = "Joystick";
    static constexpr const char* kTouchPadObjectName = "Touchpad";

    bool Grounded() const { return grounded; }
    float SidestepAxisInput() const;

    void Setup();
    void GetJoyStick();
    void GetTouchPad();
    void GetInput();
    void AttackStart();
    Routine walkDelay();

    void start() override;
    void update() override;
    void fixedUpdate() override;

    // Where the ground probe starts, in world space; it reaches groundedDistance down the body's
    // up axis.
    Vec3 groundProbeStart() const;

    static void registerType(TypeRegistry& reg);

  private:
    // A held "Jump" button jumps once, then waits until the body has left the ground and landed
    // (or the button is let go): the ground probe still reaches the ground for a few steps after
    // take-off, and each of them would otherwise add the impulse again.
    bool heldJumpSpent_ = false;
    bool airborneSinceJump_ = false;
    // The touch pad turns the body instead of the joystick (secondary button held and unlocked).
    bool padTurns() const;
    void setFootsteps(bool on);

    bool warnedNoControls_ = false;
};

}  // namespace mischief
