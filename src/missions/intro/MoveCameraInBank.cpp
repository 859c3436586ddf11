/*
 * Registers the component by name alone, with no fields or methods to list.
 */
#include "missions/intro/MoveCameraInBank.h"

#include "core/TypeRegistry.h"

namespace mischief {

void MoveCameraInBank::registerType(TypeRegistry& reg) {
    reg.type<MoveCameraInBank>("MoveCameraInBank");
}

}  // namespace mischief
