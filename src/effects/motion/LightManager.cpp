/*
 * Describes the two flags to the registry under their own names; the component has no behaviour to
 * run.
 */
#include "effects/motion/LightManager.h"

#include "core/TypeRegistry.h"

namespace mischief {

void LightManager::registerType(TypeRegistry& reg) {
    reg.type<LightManager>("LightManager")
        .field("TCrossroad", &LightManager::TCrossroad)
        .field("standardCrossroad", &LightManager::standardCrossroad);
}

}  // namespace mischief
