// Spins a rotor model about one of its local axes at a settable rate; the other two local angles
// stay as the model was placed in the scene.
#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace mischief {

class TypeRegistry;

enum class RotorAxis { X = 0, Y = 1, Z = 2 };

class HeliRotorController : public Component {
  public:
    static constexpr float kMaxRotarSpeed = 3000;  // degrees per second

    RotorAxis RotateAxis = RotorAxis::Y;
    float _rotarSpeed = 0;  // storage of RotarSpeed, degrees per second

    float RotarSpeed() const { return _rotarSpeed; }
    void setRotarSpeed(float degreesPerSecond);  // clamped to 0..kMaxRotarSpeed
    float angle() const { return rotateDegree_; }

    // Scene data goes through the same clamp.
    void applyFields() override { setRotarSpeed(_rotarSpeed); }
    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    float rotateDegree_ = 0;
    Vec3 originalRotation_{0, 0, 0};  // local Euler angles before the first frame
};

}  // namespace mischief
