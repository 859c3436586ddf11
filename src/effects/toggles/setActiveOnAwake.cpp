/*
 * Despite the name, the switch happens in start(), not in awake(), and is not repeated when the
 * object is shown again.
 */
#include "effects/toggles/setActiveOnAwake.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void setActiveOnAwake::start() {
    object().setActive(active);
}

void setActiveOnAwake::registerType(TypeRegistry& reg) {
    reg.type<setActiveOnAwake>("setActiveOnAwake").field("active", &setActiveOnAwake::active);
}

}  // namespace mischief
