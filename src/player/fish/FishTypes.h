// Registers the player fish of the swimming levels and its state enumeration.
#pragma once

namespace mischief {

class TypeRegistry;

void registerFishTypes(TypeRegistry& reg);

}  // namespace mischief
