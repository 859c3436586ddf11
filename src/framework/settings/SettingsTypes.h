// Registers the settings and small menu types.
#pragma once

namespace mischief {

class TypeRegistry;

void registerSettingsTypes(TypeRegistry& reg);

}  // namespace mischief
