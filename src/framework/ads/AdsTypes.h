// Registration of the types of src/framework/ads.
#pragma once

namespace mischief {

class TypeRegistry;

void registerAdsTypes(TypeRegistry& reg);

}  // namespace mischief
