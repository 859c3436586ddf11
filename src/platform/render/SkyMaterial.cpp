// Sky material: named float and colour properties, unknown names kept.
#include "platform/render/SkyMaterial.h"

#include "core/TypeRegistry.h"

namespace mischief {

// The known names read the public members and never the map. Other names give 0 when they were
// never set, so use hasProperty() to tell that from a stored 0.
float SkyMaterial::getFloat(std::string_view property) const {
    if (property == "_Rotation") return rotation;
    if (property == "_Exposure") return exposure;
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}

// Known names must go to the members, since getFloat() looks there first and a map entry under
// such a name would never be read.
void SkyMaterial::setFloat(std::string_view property, float value) {
    if (property == "_Rotation")
        rotation = value;
    else if (property == "_Exposure")
        exposure = value;
    else
        floats_[std::string(property)] = value;
}

// Known names count even if never set. Either map will do, so a name stored as a float is reported
// too, although getColor() returns transparent black for it.
bool SkyMaterial::hasProperty(std::string_view property) const {
    return property == "_Rotation" || property == "_Exposure" || property == "_SkyTint" ||
           property == "_TopColor" || property == "_HorizonColor" || property == "_GroundColor" ||
           floats_.count(property) || colors_.count(property);
}

// "_SkyTint" and "_TopColor" are two names for one value: setting either changes what both return.
Color SkyMaterial::getColor(std::string_view property) const {
    if (property == "_SkyTint" || property == "_TopColor") return topColor;
    if (property == "_HorizonColor") return horizonColor;
    if (property == "_GroundColor") return groundColor;
    auto it = colors_.find(property);
    return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

void SkyMaterial::setColor(std::string_view property, Color value) {
    if (property == "_SkyTint" || property == "_TopColor")
        topColor = value;
    else if (property == "_HorizonColor")
        horizonColor = value;
    else if (property == "_GroundColor")
        groundColor = value;
    else
        colors_[std::string(property)] = value;
}

void SkyMaterial::registerType(TypeRegistry& reg) {
    // Rotation is registered under its property name, unlike the other fields. Properties kept in
    // the two maps are not registered.
    reg.record<SkyMaterial>("SkyMaterial")
        .field("topColor", &SkyMaterial::topColor)
        .field("horizonColor", &SkyMaterial::horizonColor)
        .field("groundColor", &SkyMaterial::groundColor)
        .field("exposure", &SkyMaterial::exposure)
        .field("_Rotation", &SkyMaterial::rotation);
}

}  // namespace mischief
