// Registration of the types of src/effects/toggles.
#pragma once

namespace mischief {

class TypeRegistry;

void registerTogglesTypes(TypeRegistry& reg);

}  // namespace mischief
