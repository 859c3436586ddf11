// Drop-off point of a pick-up and drop-off task: the player (or the player's car) arriving shows a
// splash for 0.9 s, puts away the guide marker and reveals the destination, then completes the
// level. The pick-up side is ShowLevelObjects.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class GameManager;
class SceneObject;
class TypeRegistry;

class DestionationScript : public Component {
  public:
    Ref<SceneObject> destination;  // shown on arrival
    Ref<SceneObject> player;       // the object tagged "MyPlayer", looked up
    Ref<GameManager> gm;           // looked up
    Ref<SceneObject> splashScreen;

    static constexpr float kSplashSeconds = 0.9f;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    void show();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
