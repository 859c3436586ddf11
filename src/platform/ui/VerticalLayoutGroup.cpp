// Registration of the column layout.
#include "platform/ui/VerticalLayoutGroup.h"

#include "core/TypeRegistry.h"

namespace mischief {

void VerticalLayoutGroup::registerType(TypeRegistry& reg) {
    reg.type<VerticalLayoutGroup>("VerticalLayoutGroup").base<LayoutGroup>();
}

}  // namespace mischief
