// Registers the currency, daily reward and gift card types.
#pragma once

namespace mischief {

class TypeRegistry;

void registerRewardsTypes(TypeRegistry& reg);

}  // namespace mischief
