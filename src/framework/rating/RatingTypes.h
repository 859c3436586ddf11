// Registers the rating prompt's types.
#pragma once

namespace mischief {

class TypeRegistry;

void registerRatingTypes(TypeRegistry& reg);

}  // namespace mischief
