// Scene scaffolding kept for old scenes: registered, does nothing.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class colourChanger : public Component {
  public:
    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
