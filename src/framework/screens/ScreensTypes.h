// Registration of the types of src/framework/screens.
#pragma once

namespace mischief {

class TypeRegistry;

void registerScreensTypes(TypeRegistry& reg);

}  // namespace mischief
