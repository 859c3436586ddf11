// Registration of every app framework type (records and components of src/framework).
#pragma once

namespace mischief {

class TypeRegistry;

void registerFrameworkTypes(TypeRegistry& reg);

}  // namespace mischief
