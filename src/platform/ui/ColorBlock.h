// The tints a control gives its target graphic in each state.
#pragma once

#include "core/Math.h"

namespace mischief {

class TypeRegistry;

struct ColorBlock {
    static void registerType(TypeRegistry& reg);

    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;

    bool operator==(const ColorBlock&) const = default;
};

}  // namespace mischief
