// A test mover for course obstacles: pushes its body along its right axis every frame (the total
// push grows with the frame rate) and spins it about its local up axis.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Rigidbody;
class TypeRegistry;

class ForceTest : public Component {
  public:
    static constexpr float kForce = 100;
    static constexpr float kChangeInterval = 5;

    Ref<Rigidbody> rb;
    float RotateValue = 0;  // degrees per second

    void start() override;
    void update() override;
    void ChangeRotation() {}

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
