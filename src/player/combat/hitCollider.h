// On a fist or foot trigger of the hero: the attack's contact sound when it lands on an enemy, and
// the "koot" push that throws the hero on along its way.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class ThirdPersonCharacter;
class TypeRegistry;

class hitCollider : public Component {
  public:
    std::string punchName;          // "Rightkick", "Leftkick", "koot" or a punch's name
    Ref<ThirdPersonCharacter> tpc;  // the scene's hero, found before the first frame

    static constexpr float kPushSpeed = 100;  // the hero's speed after a "koot" contact

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
