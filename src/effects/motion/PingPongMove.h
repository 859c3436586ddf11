// A vertical bob: the object's height goes from `yCenter` one unit up and back, two seconds a
// cycle, following game time.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class PingPongMove : public Component {
  public:
    float yCenter = 0;  // lowest world height of the bob

    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
