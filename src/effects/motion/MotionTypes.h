// Registration of the types of src/effects/motion.
#pragma once

namespace mischief {

class TypeRegistry;

void registerMotionTypes(TypeRegistry& reg);

}  // namespace mischief
