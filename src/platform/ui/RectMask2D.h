// Clips the drawing and the touches of everything below it to its own rectangle (scroll views).
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class RectMask2D : public Component {
  public:
    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
