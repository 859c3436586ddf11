#pragma once

namespace mischief {

class TypeRegistry;

// The mission scene's spine: controller, level groups and markers, objective panel.
void registerProgressionTypes(TypeRegistry& reg);

}  // namespace mischief
