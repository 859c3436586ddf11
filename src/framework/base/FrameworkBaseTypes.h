// Registration of the types of src/framework/base.
#pragma once

namespace mischief {

class TypeRegistry;

void registerFrameworkBaseTypes(TypeRegistry& reg);

}  // namespace mischief
