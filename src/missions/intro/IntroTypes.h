#pragma once

namespace mischief {

class TypeRegistry;

// The mission intro cinematic.
void registerIntroTypes(TypeRegistry& reg);

}  // namespace mischief
