// Part of the bank mission's camera set-up; it has no behaviour of its own.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class MoveCameraInBank : public Component {
  public:
    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
