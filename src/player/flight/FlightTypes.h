// Registers the helicopter flight model and its on-screen controls.
#pragma once

namespace mischief {

class TypeRegistry;

void registerFlightTypes(TypeRegistry& reg);

}  // namespace mischief
