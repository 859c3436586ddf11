// A collectable item of a prank level. Its object carries a trigger: the player's collider (tag
// "Player") entering shows the pick-up prompt, leaving hides it. GameController::PickUpItems does
// the pick-up itself.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class SceneObject;
class TypeRegistry;

class PickUpItem : public Component {
  public:
    std::vector<Ref<SceneObject>> objectsToDeactivate;  // hidden at pick-up; 4 may be empty
    std::vector<Ref<SceneObject>> objectsToActivate;    // 0 shown at pick-up, 1 the prompt
    Ref<SceneObject> particlesToActivate;               // shown for 0.5 s at pick-up
    bool isPickedUp = false;
    std::string itemName;  // "Bat", "Axe", "Hammer", "Pipe", "Balloon" or "Vehicle"
    bool inTrigger = false;
    int count = 0;
    std::vector<Ref<SceneObject>> playerPrankItems;  // props the player character can hold

    static constexpr int kPromptIndex = 1;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
