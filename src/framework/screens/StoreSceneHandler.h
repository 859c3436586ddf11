// The store scene's back button: returns to the scene stored under "StoreBackScene".
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class StoreSceneHandler : public Component {
  public:
    void StoreBackPressed();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
