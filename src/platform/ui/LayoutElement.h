// Per-child layout wishes a layout group honours: leave me alone, or my preferred size.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class LayoutElement : public Component {
  public:
    static void registerType(TypeRegistry& reg);

    bool ignoreLayout = false;
    float preferredWidth = -1;  // -1: the child's own size
    float preferredHeight = -1;
};

}  // namespace mischief
