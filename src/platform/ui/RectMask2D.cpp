// Registration of the rectangle mask (the UI service does the clipping).
#include "platform/ui/RectMask2D.h"

#include "core/TypeRegistry.h"

namespace mischief {

void RectMask2D::registerType(TypeRegistry& reg) {
    reg.type<RectMask2D>("RectMask2D");
}

}  // namespace mischief
