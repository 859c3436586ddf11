// The briefcase of mission 1: disappears when the player touches it.
#pragma once

#include "core/Component.h"

namespace mischief {

class Collider;
class TypeRegistry;

class captureBriefcase : public Component {
  public:
    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
