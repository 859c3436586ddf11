// Registers melee combat, health bars and the chasers of the fight levels.
#pragma once

namespace mischief {

class TypeRegistry;

void registerCombatTypes(TypeRegistry& reg);

}  // namespace mischief
