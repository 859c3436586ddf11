// The product scene's back button: returns to the scene stored under "ProductBackScene".
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class ProductSceneHandler : public Component {
  public:
    void StoreBackPressed();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
