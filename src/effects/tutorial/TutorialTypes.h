// Registration of the types of src/effects/tutorial.
#pragma once

namespace mischief {

class TypeRegistry;

void registerTutorialTypes(TypeRegistry& reg);

}  // namespace mischief
