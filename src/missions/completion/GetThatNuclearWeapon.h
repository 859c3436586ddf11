// The nuclear liquid of mission 2: the player reaching it opens the completion chat.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Button;
class Collider;
class GameCompleteScript;
class SceneObject;
class Text;
class TypeRegistry;

class GetThatNuclearWeapon : public Component {
  public:
    Ref<SceneObject> GameComplete;               // carries the GameCompleteScript
    Ref<GameCompleteScript> gameCompleteScript;  // taken from GameComplete before the first frame
    // Carried for the scene; no operation uses them.
    Ref<SceneObject> objectiveMenu;
    Ref<Text> objectiveTEXT;
    Ref<Button> nextButton;
    int messageCount = 1;
    int totalScreens = 2;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
