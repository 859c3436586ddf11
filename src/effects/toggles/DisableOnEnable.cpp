/*
 * Works one way only: nothing here shows the listed objects again when its own object is hidden.
 */
#include "effects/toggles/DisableOnEnable.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void DisableOnEnable::onEnable() {
    // Empty entries are skipped.
    for (const Ref<SceneObject>& o : ToDisable)
        if (o) o->setActive(false);
}

void DisableOnEnable::registerType(TypeRegistry& reg) {
    reg.type<DisableOnEnable>("DisableOnEnable").field("ToDisable", &DisableOnEnable::ToDisable);
}

}  // namespace mischief
