// Registration of per-child layout wishes.
#include "platform/ui/LayoutElement.h"

#include "core/TypeRegistry.h"

namespace mischief {

// Exposes the three wishes to the type registry by name; LayoutGroup reads them on each pass and
// takes negative sizes as unset.
void LayoutElement::registerType(TypeRegistry& reg) {
    reg.type<LayoutElement>("LayoutElement")
        .field("ignoreLayout", &LayoutElement::ignoreLayout)
        .field("preferredWidth", &LayoutElement::preferredWidth)
        .field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace mischief
