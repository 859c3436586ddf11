// Follow camera of the third-person character: swings behind it once it moved, orbits and tilts
// under a touch held outside the joystick, and pulls in when an obstacle blocks the view. Sits on
// the character (its collider is the default target) and moves `camera`. Angles in degrees.
#pragma once

#include "core/Component.h"
#include "core/Layers.h"
#include "core/Math.h"
#include "core/Object.h"
#include "platform/physics/Bounds.h"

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

    // Limits that keep the character in view: the camera never comes nearer than this, nor lower
    // than this angle above the character's horizon.
    static constexpr float kMinDistance = 1.6f;
    static constexpr float kMinElevation = 8.0f;   // degrees
    static constexpr float kMaxElevation = 70.0f;  // degrees
    // A view probe is reused while nothing it was cast from moved. This often a ray along the
    // view line checks that nothing crossed it (the distance smoothing takes longer to show it),
    // and this often the probe is cast anyway, for what only grazes the view.
    static constexpr float kReprobeSeconds = 0.1f;
    static constexpr float kFullReprobeSeconds = 1.0f;

  private:
    bool joystickHeld() const;
    // The point the camera frames and casts from: the middle of the character's collider, not its
    // feet, so the view probe does not start inside the floor and the view does not stare at it.
    Vec3 viewPivot() const;
    void captureElevation();
    // The ground ray and the obstacle sweep, cast only when the last answer may no longer hold.
    void probeView();

    // What the last probe was cast from and what it found.
    struct ViewProbe {
        bool valid = false;
        double castAt = 0;     // fixed-step clock
        double checkedAt = 0;  // the last look along the view line, cast or ray
        Vec3 camera{0, 0, 0}, pivot{0, 0, 0}, down{0, 0, 0};
        float radius = 0, distance = 0;
        uint32_t obstacleMask = 0, groundMask = 0;
        Ref<Collider> obstacle;  // the collider the sweep hit, with its bounds then
        Bounds obstacleBounds;
        bool grounded = false;
        float targetDistance = 0;
        Ref<Collider> lineHit;  // what a ray along the view line met, and how far out
        float lineDistance = -1;
        // Cast from what the probe before it was cast from. Only a settled probe is reused: the
        // physics world takes scripted moves in at its next step, so the first cast after a
        // change may still see the old world.
        bool settled = false;
    };
    // Cast from the same camera, character, probe size and masks.
    static bool sameCast(const ViewProbe& a, const ViewProbe& b);
    enum class ProbeCheck { Holds, LookAlongTheLine, Cast };
    ProbeCheck checkProbe(const ViewProbe& now) const;
    // A ray along the view line: what it meets and how far out (-1: nothing).
    void castLine(ViewProbe& probe) const;

    // The rig's angle above the character's horizon, set by the scene and changed only by free
    // look. Following keeps it: pulling the camera along the line to a character walking away
    // would otherwise lower it a little every frame until it lies on the ground.
    float elevation_ = 20.0f;
    ViewProbe probe_;
};

}  // namespace mischief
