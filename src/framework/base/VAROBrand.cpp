// Brand record registration.
#include "framework/base/VAROBrand.h"

#include "core/TypeRegistry.h"

namespace mischief {

// Ties each text name to a member by pointer; renaming a member in C++ leaves its registered name
// unchanged until the string is edited too.
void VAROBrand::registerType(TypeRegistry& reg) {
    reg.record<VAROBrand>("VAROBrand")
        .field("BrandName", &VAROBrand::BrandName)
        .field("AppPageURL", &VAROBrand::AppPageURL)
        .field("DeveloperPageURL", &VAROBrand::DeveloperPageURL)
        .field("FB_URL", &VAROBrand::FB_URL)
        .field("Twitter_URL", &VAROBrand::Twitter_URL)
        .field("GPlus_URL", &VAROBrand::GPlus_URL);
}

}  // namespace mischief
