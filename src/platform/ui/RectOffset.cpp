// Registration of layout padding.
#include "platform/ui/RectOffset.h"

#include "core/TypeRegistry.h"

namespace mischief {

// Registers the four paddings as a record rather than a component type; LayoutGroup holds one as
// its padding field.
void RectOffset::registerType(TypeRegistry& reg) {
    reg.record<RectOffset>("RectOffset")
        .field("left", &RectOffset::left)
        .field("right", &RectOffset::right)
        .field("top", &RectOffset::top)
        .field("bottom", &RectOffset::bottom);
}

}  // namespace mischief
