// Registration of the row layout.
#include "platform/ui/HorizontalLayoutGroup.h"

#include "core/TypeRegistry.h"

namespace mischief {

void HorizontalLayoutGroup::registerType(TypeRegistry& reg) {
    reg.type<HorizontalLayoutGroup>("HorizontalLayoutGroup").base<LayoutGroup>();
}

}  // namespace mischief
