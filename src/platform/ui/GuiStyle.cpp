// Registration of the immediate-mode GUI style record.
#include "platform/ui/GuiStyle.h"

#include "core/TypeRegistry.h"

namespace mischief {

// Lists the style's fields by name as a record in the type registry. The skin parser matches its
// own key strings by hand, so a field added here also needs a branch there before skin files can
// set it.
void GuiStyle::registerType(TypeRegistry& reg) {
    reg.record<GuiStyle>("GuiStyle")
        .field("fontSize", &GuiStyle::fontSize)
        .field("bold", &GuiStyle::bold)
        .field("textColor", &GuiStyle::textColor)
        .field("hoverTextColor", &GuiStyle::hoverTextColor)
        .field("background", &GuiStyle::background)
        .field("hoverBackground", &GuiStyle::hoverBackground)
        .field("activeBackground", &GuiStyle::activeBackground)
        .field("alignment", &GuiStyle::alignment)
        .field("wordWrap", &GuiStyle::wordWrap)
        .field("padding", &GuiStyle::padding);
}

}  // namespace mischief
