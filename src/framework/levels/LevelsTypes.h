// Registration of the types of src/framework/levels.
#pragma once

namespace mischief {

class TypeRegistry;

void registerLevelsTypes(TypeRegistry& reg);

}  // namespace mischief
