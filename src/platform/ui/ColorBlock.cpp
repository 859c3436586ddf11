// Registration of the control colour set.
#include "platform/ui/ColorBlock.h"

#include "core/TypeRegistry.h"

namespace mischief {

// Registers the tints and their multiplier as a record rather than a component type, each under
// its member's name; renaming a string here changes the name the registry knows the field by.
void ColorBlock::registerType(TypeRegistry& reg) {
    reg.record<ColorBlock>("ColorBlock")
        .field("normalColor", &ColorBlock::normalColor)
        .field("highlightedColor", &ColorBlock::highlightedColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("selectedColor", &ColorBlock::selectedColor)
        .field("disabledColor", &ColorBlock::disabledColor)
        .field("colorMultiplier", &ColorBlock::colorMultiplier);
}

}  // namespace mischief
