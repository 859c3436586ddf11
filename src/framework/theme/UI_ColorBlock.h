// One colour theme: four colours (red, green, blue, alpha from 0 to 1) that themed controls paint
// themselves with.
#pragma once

#include "core/Math.h"

namespace mischief {

class TypeRegistry;

struct UI_ColorBlock {
    Color MainColor{1, 1, 1, 1};           // main buttons and images
    Color SecondaryColor{1, 1, 1, 1};      // secondary buttons, panels
    Color TextColor{1, 1, 1, 1};           // texts of main controls
    Color SecondaryTextColor{1, 1, 1, 1};  // texts of secondary controls

    bool operator==(const UI_ColorBlock&) const = default;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
