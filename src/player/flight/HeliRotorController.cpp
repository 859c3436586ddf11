// Rotor spin: the angle advances with frame time and replaces one axis of the placed rotation.
#include "player/flight/HeliRotorController.h"

#include <algorithm>
#include <cmath>

#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"

namespace mischief {

void HeliRotorController::setRotarSpeed(float degreesPerSecond) {
    _rotarSpeed = std::clamp(degreesPerSecond, 0.f, kMaxRotarSpeed);
}

// The placed angles are captured once, before any spin. Each update() rebuilds the rotation from
// them, so a later change to the local angles made elsewhere is overwritten.
void HeliRotorController::start() {
    originalRotation_ = transform().localEulerAngles();
}

void HeliRotorController::update() {
    // Wrapping keeps the float small: 350 plus 1200 degrees per second over 0.02 s gives 374,
    // stored as 14.
    rotateDegree_ = std::fmod(rotateDegree_ + _rotarSpeed * time().deltaTime(), 360.f);
    Vec3 euler = originalRotation_;
    // RotorAxis values double as Vec3 indices, so their numbers must stay 0 to 2.
    euler[static_cast<int>(RotateAxis)] = rotateDegree_;
    transform().setLocalEulerAngles(euler);
}

void HeliRotorController::registerType(TypeRegistry& reg) {
    reg.type<HeliRotorController>("HeliRotorController")
        .field("RotateAxis", &HeliRotorController::RotateAxis)
        .field("RotarSpeed", &HeliRotorController::_rotarSpeed);
}

}  // namespace mischief
