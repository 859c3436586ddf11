#pragma once

namespace mischief {

class TypeRegistry;

// The completion chat and the trigger components that end or advance a mission level.
void registerCompletionTypes(TypeRegistry& reg);

}  // namespace mischief
