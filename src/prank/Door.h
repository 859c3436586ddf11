// A self-contained door: swings open by playing its clip forward when the player walks into its
// trigger, and swings back (from wherever it is) by playing the clip backward when the player
// leaves.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Animation;
class Collider;
class TypeRegistry;

class Door : public Component {
  public:
    Ref<Animation> anim;    // the door's clip animation (this object's)
    float AnimSpeed = 1;    // opening speed; closing uses its negative
    std::string _animName;  // the clip played (the animation's default clip)

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void registerType(TypeRegistry& reg);

  private:
    void swing(float speed, bool fromStart);
};

}  // namespace mischief
