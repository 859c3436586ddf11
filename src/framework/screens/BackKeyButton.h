// The back key presses an on-screen button (a store's back button, say), so the key and the
// button always go to the same place.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Button;
class TypeRegistry;

class BackKeyButton : public Component {
  public:
    Ref<Button> Target;

    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
