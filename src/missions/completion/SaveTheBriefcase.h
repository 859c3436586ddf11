// The hand-over spot of mission 1: reached while the opponents walk away (their navigation agent
// runs), it opens the completion chat; reached before the drama started, it fails the mission.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class GameCompleteScript;
class SceneObject;
class TypeRegistry;

class SaveTheBriefcase : public Component {
  public:
    Ref<SceneObject> GameComplete;               // carries the GameCompleteScript
    Ref<GameCompleteScript> gameCompleteScript;  // taken from GameComplete before the first frame
    Ref<SceneObject> opponent;                   // carries a navigation agent

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);

  private:
    bool opponentWalking() const;
};

}  // namespace mischief
