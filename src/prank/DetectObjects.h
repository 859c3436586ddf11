// On the player: tells GameController on which side of a door the player stands, from the side
// markers ("OpenOutSide", "OpenInside") its trigger enters. Leaving a marker changes nothing.
#pragma once

#include "core/Component.h"

namespace mischief {

class Collider;
class TypeRegistry;

class DetectObjects : public Component {
  public:
    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
