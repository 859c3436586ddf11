#pragma once

namespace mischief {

class TypeRegistry;

// The security obstacles of the agent missions, and the settings record of their locks.
void registerObstaclesTypes(TypeRegistry& reg);

}  // namespace mischief
