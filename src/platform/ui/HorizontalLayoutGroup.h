// Lays the children out left to right (see LayoutGroup).
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace mischief {

class TypeRegistry;

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    static void registerType(TypeRegistry& reg);

  protected:
    bool isVertical() const override { return false; }
};

}  // namespace mischief
