// Registration of every prank gameplay type (records and components of src/prank).
#pragma once

namespace mischief {

class TypeRegistry;

void registerPrankTypes(TypeRegistry& reg);

}  // namespace mischief
