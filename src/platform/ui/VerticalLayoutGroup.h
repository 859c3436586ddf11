// Lays the children out top to bottom (see LayoutGroup).
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace mischief {

class TypeRegistry;

class VerticalLayoutGroup : public LayoutGroup {
  public:
    static void registerType(TypeRegistry& reg);

  protected:
    bool isVertical() const override { return true; }
};

}  // namespace mischief
