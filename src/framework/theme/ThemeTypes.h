// Registers the colour theme types.
#pragma once

namespace mischief {

class TypeRegistry;

void registerThemeTypes(TypeRegistry& reg);

}  // namespace mischief
