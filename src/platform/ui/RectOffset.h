// Padding inside a layout group's rectangle, in canvas units.
#pragma once

namespace mischief {

class TypeRegistry;

struct RectOffset {
    static void registerType(TypeRegistry& reg);

    float left = 0, right = 0, top = 0, bottom = 0;
};

}  // namespace mischief
