/*
 * Adds the type to the registry by name, with no fields or methods.
 */
#include "effects/toggles/NewBehaviourScript.h"

#include "core/TypeRegistry.h"

namespace mischief {

void NewBehaviourScript::registerType(TypeRegistry& reg) {
    reg.type<NewBehaviourScript>("NewBehaviourScript");
}

}  // namespace mischief
