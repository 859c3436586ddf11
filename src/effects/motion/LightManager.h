// Two crossroad flags that scenes set and nothing reads; registered so those scenes load.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class LightManager : public Component {
  public:
    bool TCrossroad = false;
    bool standardCrossroad = false;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
