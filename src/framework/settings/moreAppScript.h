// The more-apps button: opens the maker's developer page in the store (the brand's setting).
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class moreAppScript : public Component {
  public:
    void moreAppsClickListener();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
