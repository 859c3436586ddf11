// A walk-through door's trigger: while the player is near, the door button shows and
// GameController drives this door's animator; walking away hides the button and clears the
// door's open parameters 10 s later.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Animator;
class Collider;
class TypeRegistry;

class OpenCloseDoor : public Component {
  public:
    Ref<Animator> anim;  // the animator of this trigger's door

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
