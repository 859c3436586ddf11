// A light source: one directional light (the sun) casts the shadow map; point and spot lights add
// local light. Intensity is a multiplier of the colour (glows animate it). No GL here.
#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace mischief {

class TypeRegistry;

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
  public:
    // Named so in scene data too ("type" there names the component).
    LightType lightType = LightType::Point;
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    float range = 10;      // point and spot: distance at which the light has faded out
    float spotAngle = 30;  // spot: full cone angle in degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
