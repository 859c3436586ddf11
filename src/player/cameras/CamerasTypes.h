// Registration of the types of src/player/cameras.
#pragma once

namespace mischief {

class TypeRegistry;

void registerCamerasTypes(TypeRegistry& reg);

}  // namespace mischief
