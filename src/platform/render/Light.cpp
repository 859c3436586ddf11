// Light registration.
#include "platform/render/Light.h"

#include "core/TypeRegistry.h"

namespace mischief {

// Registers the light's two enumerations and its fields with the type registry under explicit
// names; the strings are separate from the C++ identifiers, so renaming a member leaves its
// registered name as it was unless the string is changed too.
void Light::registerType(TypeRegistry& reg) {
    reg.enumeration<LightType>(
        "LightType",
        {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}});
    reg.enumeration<LightShadows>(
        "LightShadows",
        {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    reg.type<Light>("Light")
        .field("lightType", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength);
}

}  // namespace mischief
