// A drivable car on Bullet's raycast vehicle: the Rigidbody on the same object is the chassis and
// each wheel is a suspension ray.
//
// Throttle, steering and brake come from named axes and buttons of the core Input (on-screen pedals
// and wheel register them), or from setInput() when useInput is off. Driven in the fixed-step stage,
// before the world steps.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;
namespace detail {
struct VehicleProxy;
class BulletWorld;
class PhysicsWorld;
}  // namespace detail

struct CarWheel {
    Vec3 position{0, 0, 0};  // suspension top in the car's own space
    float radius = 0.35f;
    bool steer = false;  // turns with the steering
    bool drive = true;   // the engine pushes it
    bool brake = true;
    Ref<SceneObject> visual;  // optional: placed and spun with the wheel

    static void registerType(TypeRegistry& reg);
};

class CarBody : public Component {
  public:
    ~CarBody() override;

    // ---- input names (empty = unused) ----
    std::string throttleAxis = "Vertical";    // +1 forward, -1 reverse
    std::string steeringAxis = "Horizontal";  // +1 right
    std::string brakeButton = "Brake";
    std::string accelerateButton;  // on-screen pedals, as buttons
    std::string reverseButton;
    std::string steerLeftButton;
    std::string steerRightButton;
    bool useInput = true;

    // ---- tuning (scene data; the loader rejects non-positive radii, forces or stiffness) ----
    float motorForce = 2000;   // N per driven wheel at full throttle
    float brakeForce = 100;    // per braking wheel at full brake
    float rollingBrake = 5;    // per wheel with no throttle, so a released car rolls to a stop
    float maxSteerAngle = 30;  // degrees
    float steerSpeed = 120;    // degrees per second the wheels turn towards the input
    float maxSpeed = 30;       // m/s; no engine push beyond this
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 30;
    float suspensionCompression = 4.4f;
    float suspensionDamping = 2.3f;
    float maxSuspensionTravel = 0.3f;  // metres
    float frictionSlip = 2.5f;
    float rollInfluence = 0.1f;
    // Empty: four wheels at the corners under the car's colliders, the front pair steering and
    // the rear pair driving.
    std::vector<CarWheel> wheels;

    // Used instead of the named inputs while useInput is off; each in -1..1 (brake 0..1).
    void setInput(float throttle, float steering, float brake);
    float throttle() const { return throttle_; }
    float steering() const { return steering_; }
    float brake() const { return brake_; }
    // Signed speed along the car's forward axis, m/s.
    float forwardSpeed() const;
    float steeringAngle() const { return steerAngle_; }  // degrees, current
    int wheelCount() const;
    bool isWheelGrounded(int index) const;

    static void registerType(TypeRegistry& reg);

    void onEnable() override;
    void onDisable() override;

  private:
    friend class detail::BulletWorld;
    friend class detail::PhysicsWorld;
    void readInput();

    detail::VehicleProxy* proxy_ = nullptr;
    float throttle_ = 0, steering_ = 0, brake_ = 0;
    float steerAngle_ = 0;
};

}  // namespace mischief
