// Follow camera of the third-person character: swings behind it once it moved, orbits and tilts
// under a touch held outside the joystick, and pulls in when an obstacle blocks the view. Sits on
// the character (its collider is the default target) and moves `camera`. Angles in degrees.
#pragma once

#include "core/Component.h"
#include "core/Layers.h"
#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class Camera;
class Collider;
class TouchJoystick;
class TouchPad;
class TypeRegistry;

class ThirdPersonCamera : public Component {
  public:
    Ref<Collider> target;  // default: the collider on this object
    Ref<Camera> camera;    // default: the main camera
    LayerMask obstacleLayers;
    LayerMask groundLayers;
    float groundedCheckOffset = 0.7f;
    float rotationUpdateSpeed = 60;  // degrees per second of orbit at full pad input
    float lookUpSpeed = 20;          // degrees per second of tilt at full pad input
    float distanceUpdateSpeed = 10;
    float followUpdateSpeed = 10;
    float maxForwardAngle = 80;
    bool showGizmos = true;
    bool requireLock = true;
    bool controlLock = true;
    Vec3 lastStationaryPosition{0, 0, 0};
    float optimalDistance = 0;
    float targetDistance = 0;
    bool grounded = false;
    Ref<TouchJoystick> JoyStick;
    Ref<mischief::TouchPad> TouchPad;
    float VerticalMovement = 0;
    float HorizontalMovement = 0;
    float VerticalTouchPadMovement = 0;    // the pad's "Horizontal", as in ThirdPersonController
    float HorizontalTouchPadMovement = 0;  // the pad's "Vertical"

    static constexpr float movementThreshold = 0.1f;
    static constexpr float rotationThreshold = 0.1f;
    static constexpr float groundedDistance = 0.5f;

    // Radius of the obstacle probe: the character's width, but no wider than the view cone at the
    // wanted distance.
    float ViewRadius() const;
    // The camera's pitch on the character's heading.
    Vec3 SnappedCameraForward() const;

    void Setup();
    void GetJoyStick();
    void GetTouchPad();
    void GetInput();
    void FollowUpdate();
    void FreeUpdate();
    void DistanceUpdate();

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

    static void registerType(TypeRegistry& reg);

  private:
    bool joystickHeld() const;
};

}  // namespace mischief
