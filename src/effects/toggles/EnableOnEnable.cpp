/*
 * Works one way only: nothing here hides the listed objects again when its own object is hidden.
 * Empty entries are skipped.
 */
#include "effects/toggles/EnableOnEnable.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void EnableOnEnable::onEnable() {
    for (const Ref<SceneObject>& o : ToEnable)
        if (o) o->setActive(true);
}

void EnableOnEnable::registerType(TypeRegistry& reg) {
    reg.type<EnableOnEnable>("EnableOnEnable").field("ToEnable", &EnableOnEnable::ToEnable);
}

}  // namespace mischief
