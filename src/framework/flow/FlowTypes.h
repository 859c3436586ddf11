// Registration of the types of src/framework/flow.
#pragma once

namespace mischief {

class TypeRegistry;

void registerFlowTypes(TypeRegistry& reg);

}  // namespace mischief
