// Registration of the types of src/effects/capture.
#pragma once

namespace mischief {

class TypeRegistry;

void registerCaptureTypes(TypeRegistry& reg);

}  // namespace mischief
