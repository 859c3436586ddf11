// Registers the hero character and its controls.
#pragma once

namespace mischief {

class TypeRegistry;

void registerHeroTypes(TypeRegistry& reg);

}  // namespace mischief
