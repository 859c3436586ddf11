// CarBody: inputs and tuning of a raycast-vehicle car; the physics world builds and drives the
// Bullet vehicle from them every fixed step.
#include "platform/physics/CarBody.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace mischief {

// Holds a car's driving inputs and tuning, and ties the component's lifetime to the physics world.
// Enabling joins the world, disabling leaves it, and destruction makes the world forget the car.
// readInput turns the named axes and buttons into throttle, steering and brake and hands them to
// setInput, the step that bounds them before they are stored. Wheel queries are answered by the
// world, while the registration functions expose the tuning fields and reject values outside their
// ranges.
CarBody::~CarBody() {
    detail::PhysicsWorld::forget(*this);
}

// Non-finite values are replaced by zero before clamping, because std::clamp returns a NaN
// unchanged. Throttle and steering keep their sign, while the brake runs from 0 to 1, so a
// negative brake becomes 0.
void CarBody::setInput(float throttle, float steering, float brake) {
    throttle_ = std::clamp(std::isfinite(throttle) ? throttle : 0.0f, -1.0f, 1.0f);
    steering_ = std::clamp(std::isfinite(steering) ? steering : 0.0f, -1.0f, 1.0f);
    brake_ = std::clamp(std::isfinite(brake) ? brake : 0.0f, 0.0f, 1.0f);
}

void CarBody::readInput() {
    // With useInput off, the values last given to setInput stay in force, which lets other code
    // drive the car. With it on, each call overwrites them.
    if (!useInput) return;
    const Input& in = engine().input();
    // An empty name means the control is unbound and contributes nothing; the input service is not
    // asked about it.
    float t = throttleAxis.empty() ? 0.0f : in.getAxis(throttleAxis);
    float s = steeringAxis.empty() ? 0.0f : in.getAxis(steeringAxis);
    float b = !brakeButton.empty() && in.getButton(brakeButton) ? 1.0f : 0.0f;
    // Buttons add to the axis instead of replacing it, and setInput bounds the sum: an axis at 0.4
    // plus the accelerate button gives 1.4, stored as 1. Accelerate and reverse held together
    // cancel out.
    if (!accelerateButton.empty() && in.getButton(accelerateButton)) t += 1;
    if (!reverseButton.empty() && in.getButton(reverseButton)) t -= 1;
    if (!steerRightButton.empty() && in.getButton(steerRightButton)) s += 1;
    if (!steerLeftButton.empty() && in.getButton(steerLeftButton)) s -= 1;
    setInput(t, s, b);
}

// Projects the velocity onto the car's forward direction, so sideways sliding does not count and
// reversing reads negative. With forward (0, 0, 1), a velocity of (3, 0, 4) gives 4. Without a
// Rigidbody the result is 0.
float CarBody::forwardSpeed() const {
    const Rigidbody* rb = object().getComponent<Rigidbody>();
    return rb ? glm::dot(rb->velocity(), transform().forward()) : 0.0f;
}

int CarBody::wheelCount() const {
    // A negative count from the world means it has no built figure to offer, so the configured
    // list is used instead. A built count of zero is still taken as the answer.
    const int built = detail::PhysicsWorld::builtWheelCount(*this);
    return built >= 0 ? built : static_cast<int>(wheels.size());
}

bool CarBody::isWheelGrounded(int index) const {
    return detail::PhysicsWorld::isWheelGrounded(*this, index);
}

void CarBody::onEnable() {
    // Without a physics service the problem is only logged, and the component carries on without
    // having joined a world.
    if (Physics* p = Physics::of(engine()))
        p->world().addCar(*this);
    else
        Log::error("CarBody on " + object().path() +
                   " has no physics service to join (call installPhysics).");
    // This is a warning rather than a refusal: the car has already been added by this point if a
    // service exists.
    if (!object().getComponent<Rigidbody>())
        Log::warning("CarBody on " + object().path() + " needs a Rigidbody on the same object to drive.");
}

void CarBody::onDisable() {
    // Unlike onEnable, this does not look up the service first, so it is also reached for a car
    // that never joined.
    detail::PhysicsWorld::leave(*this);
}

void CarWheel::registerType(TypeRegistry& reg) {
    // The strings are the registered names, separate from the C++ members, so renaming a member
    // need not change them.
    reg.record<CarWheel>("CarWheel")
        .field("position", &CarWheel::position)
        .field("radius", &CarWheel::radius)
        .field("steer", &CarWheel::steer)
        .field("drive", &CarWheel::drive)
        .field("brake", &CarWheel::brake)
        .field("visual", &CarWheel::visual);
}

// Registers the fields together with a validator that stops at the first problem and returns its
// message, so a car with several bad values reports one at a time, in the order of the checks.
void CarBody::registerType(TypeRegistry& reg) {
    reg.type<CarBody>("CarBody")
        .field("throttleAxis", &CarBody::throttleAxis)
        .field("steeringAxis", &CarBody::steeringAxis)
        .field("brakeButton", &CarBody::brakeButton)
        .field("accelerateButton", &CarBody::accelerateButton)
        .field("reverseButton", &CarBody::reverseButton)
        .field("steerLeftButton", &CarBody::steerLeftButton)
        .field("steerRightButton", &CarBody::steerRightButton)
        .field("useInput", &CarBody::useInput)
        .field("motorForce", &CarBody::motorForce)
        .field("brakeForce", &CarBody::brakeForce)
        .field("rollingBrake", &CarBody::rollingBrake)
        .field("maxSteerAngle", &CarBody::maxSteerAngle)
        .field("steerSpeed", &CarBody::steerSpeed)
        .field("maxSpeed", &CarBody::maxSpeed)
        .field("suspensionRestLength", &CarBody::suspensionRestLength)
        .field("suspensionStiffness", &CarBody::suspensionStiffness)
        .field("suspensionCompression", &CarBody::suspensionCompression)
        .field("suspensionDamping", &CarBody::suspensionDamping)
        .field("maxSuspensionTravel", &CarBody::maxSuspensionTravel)
        .field("frictionSlip", &CarBody::frictionSlip)
        .field("rollInfluence", &CarBody::rollInfluence)
        .field("wheels", &CarBody::wheels)
        .validate([](const CarBody& c) -> std::string {
            // NaN needs the explicit finite test, since comparing it with zero is false and would
            // let it pass.
            auto bad = [](float v) { return !std::isfinite(v) || v <= 0; };
            if (bad(c.motorForce)) return "motorForce must be positive";
            // Zero is allowed here and for rollingBrake, unlike the fields tested with bad.
            if (!std::isfinite(c.brakeForce) || c.brakeForce < 0) return "brakeForce must not be negative";
            if (!std::isfinite(c.rollingBrake) || c.rollingBrake < 0)
                return "rollingBrake must not be negative";
            // Both ends are excluded: 89.5 passes, 0 and 90 do not.
            if (bad(c.maxSteerAngle) || c.maxSteerAngle >= 90)
                return "maxSteerAngle must be between 0 and 90";
            if (bad(c.steerSpeed)) return "steerSpeed must be positive";
            if (bad(c.maxSpeed)) return "maxSpeed must be positive";
            if (bad(c.suspensionRestLength)) return "suspensionRestLength must be positive";
            if (bad(c.suspensionStiffness)) return "suspensionStiffness must be positive";
            if (bad(c.suspensionCompression) || bad(c.suspensionDamping))
                return "suspension damping must be positive";
            if (bad(c.maxSuspensionTravel)) return "maxSuspensionTravel must be positive";
            if (bad(c.frictionSlip)) return "frictionSlip must be positive";
            // The index in the message counts from zero, so a bad second wheel is reported as
            // wheels[1]. An empty list passes.
            for (size_t i = 0; i < c.wheels.size(); ++i)
                if (bad(c.wheels[i].radius))
                    return "wheels[" + std::to_string(i) + "].radius must be positive";
            return "";
        });
}

}  // namespace mischief
