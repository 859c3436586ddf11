// The sky: a vertical gradient (ground, horizon, top) with a sun disc, turned about the vertical
// axis by the float property "_Rotation" in degrees. Named properties are read and written the way
// scene effects expect of a material; unknown names are kept so they read back. No GL here.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/Math.h"

namespace mischief {

class TypeRegistry;

class SkyMaterial {
  public:
    Color topColor{0.33f, 0.55f, 0.85f, 1};
    Color horizonColor{0.80f, 0.87f, 0.93f, 1};
    Color groundColor{0.42f, 0.40f, 0.38f, 1};
    float exposure = 1;
    float rotation = 0;  // "_Rotation", degrees

    // Known floats: "_Rotation", "_Exposure". Others are stored as given.
    float getFloat(std::string_view property) const;
    void setFloat(std::string_view property, float value);
    bool hasProperty(std::string_view property) const;
    // Known colours: "_SkyTint"/"_TopColor", "_HorizonColor", "_GroundColor".
    Color getColor(std::string_view property) const;
    void setColor(std::string_view property, Color value);

    static void registerType(TypeRegistry& reg);

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace mischief
