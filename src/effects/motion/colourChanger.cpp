/*
 * Adds the bare type name to the registry, without any fields.
 */
#include "effects/motion/colourChanger.h"

#include "core/TypeRegistry.h"

namespace mischief {

void colourChanger::registerType(TypeRegistry& reg) {
    reg.type<colourChanger>("colourChanger");
}

}  // namespace mischief
