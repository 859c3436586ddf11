// On the body thrown from the building: its throw clip calls disappearBody by name at its end,
// which stops the clip and hides the body.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class DisappearDummyBody : public Component {
  public:
    void disappearBody();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
