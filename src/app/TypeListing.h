// The map a scene author works from: every registered type with its fields (types and defaults)
// and by-name methods, as JSON.
#pragma once

#include <string>

namespace mischief {

class TypeRegistry;

std::string listTypesJson(const TypeRegistry& reg);

}  // namespace mischief
