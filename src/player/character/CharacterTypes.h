// Registration of the types of src/player/character.
#pragma once

namespace mischief {

class TypeRegistry;

void registerCharacterTypes(TypeRegistry& reg);

}  // namespace mischief
