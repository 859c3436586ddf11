// Agent Charlie's spot in mission 0: the player reaching it opens the completion chat.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class GameCompleteScript;
class SceneObject;
class TypeRegistry;

class agentMeetingScript : public Component {
  public:
    Ref<SceneObject> GameComplete;               // carries the GameCompleteScript
    Ref<GameCompleteScript> gameCompleteScript;  // taken from GameComplete before the first frame

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
