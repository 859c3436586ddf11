// Turns the sky of the current render settings: adds `RotationSpeed` degrees a second to the sky
// material's "_Rotation".
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class SkyboxRotation : public Component {
  public:
    float RotationSpeed = 1;     // degrees per second
    float StartingRotation = 0;  // the sky's current rotation; read from the sky at start

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
