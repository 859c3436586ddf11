// The brand record of the ad facade: the maker's name and its store and social links.
#pragma once

#include <string>

namespace mischief {

class TypeRegistry;

struct VAROBrand {
    std::string BrandName;
    // The store's app-page address; the application's package identifier is appended to it.
    std::string AppPageURL = "https://play.google.com/store/apps/details?id=";
    // The maker's developer page in the store (more apps).
    std::string DeveloperPageURL;
    std::string FB_URL;
    std::string Twitter_URL;
    std::string GPlus_URL;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
