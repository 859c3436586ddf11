// Turns its object continuously: about its own right axis, and about the world up and forward axes.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class RotateLoop : public Component {
  public:
    float Speed = 1;       // degrees per second
    bool RotateX = false;  // about the object's own right axis
    bool RotateY = false;  // about the world up axis
    bool RotateZ = false;  // about the world forward axis

    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
