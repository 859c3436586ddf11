#pragma once

namespace mischief {

class TypeRegistry;

// The driving tasks: parking spots, bus stops, the map marker, the hint and relay on contact.
void registerParkingTypes(TypeRegistry& reg);

}  // namespace mischief
