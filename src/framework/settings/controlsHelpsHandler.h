// Marks the controls help panel of a menu; it has no behaviour of its own.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class controlsHelpsHandler : public Component {
  public:
    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
