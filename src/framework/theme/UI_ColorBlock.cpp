// Theme record registration.
#include "framework/theme/UI_ColorBlock.h"

#include "core/TypeRegistry.h"

namespace mischief {

// Describes the four theme colours to the registry as a plain record, not a component, so that
// components such as UI_ColorSelector can expose a whole block as one field.
void UI_ColorBlock::registerType(TypeRegistry& reg) {
    reg.record<UI_ColorBlock>("UI_ColorBlock")
        .field("MainColor", &UI_ColorBlock::MainColor)
        .field("SecondaryColor", &UI_ColorBlock::SecondaryColor)
        .field("TextColor", &UI_ColorBlock::TextColor)
        .field("SecondaryTextColor", &UI_ColorBlock::SecondaryTextColor);
}

}  // namespace mischief
