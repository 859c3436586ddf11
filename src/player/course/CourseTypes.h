// Registers the checkpoint course (gates, order, arrow) and the obstacle test mover.
#pragma once

namespace mischief {

class TypeRegistry;

void registerCourseTypes(TypeRegistry& reg);

}  // namespace mischief
