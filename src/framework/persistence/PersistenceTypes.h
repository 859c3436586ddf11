// Registers the level file, save panel and persistence helper types.
#pragma once

namespace mischief {

class TypeRegistry;

void registerPersistenceTypes(TypeRegistry& reg);

}  // namespace mischief
