// Scene scaffolding kept for old scenes: registered, does nothing.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class NewBehaviourScript : public Component {
  public:
    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
