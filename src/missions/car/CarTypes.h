// Registers the transforming car and the car's enter and exit switches.
#pragma once

namespace mischief {

class TypeRegistry;

void registerCarTypes(TypeRegistry& reg);

}  // namespace mischief
