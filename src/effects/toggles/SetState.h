// Sets a bool animator parameter `Delay` seconds after its first frame and, unless `Duration` is
// negative, sets it back `Duration` seconds later (a glance to the side, a wave).
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Animator;
class TypeRegistry;

class SetState : public Component {
  public:
    Ref<Animator> Anim;
    float Duration = 3;  // seconds until the parameter is turned back; negative keeps it
    std::string boolStateName = "LookLeft";
    bool value = true;
    float Delay = 0;  // seconds after start

    void start() override;
    // Reached by name as delayed calls.
    void Perform();
    void TurnOff();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
