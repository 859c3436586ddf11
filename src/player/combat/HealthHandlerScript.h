// A trigger volume that hurts the hero: every entry grows the hero's bar; a full bar fails the level.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class GameManager;
class SceneObject;
class TypeRegistry;

class HealthHandlerScript : public Component {
  public:
    Ref<SceneObject> image;         // the hero's health bar
    std::string failedReason = "You were beaten. Punch and kick back before your bar fills up.";
    Ref<GameManager> mGameManager;  // looked up before the first frame

    static constexpr float kDamage = 0.03f;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
