// Pick-up point of a pick-up and drop-off task: the player (or the player's car) arriving puts away
// the point's arrow and the point itself, shows a splash for 0.9 s, then reveals the destination
// and the player's guide marker. The drop-off side is DestionationScript.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class SceneObject;
class TypeRegistry;

class ShowLevelObjects : public Component {
  public:
    Ref<SceneObject> charactermale;  // carried, unused
    Ref<SceneObject> player;         // the object tagged "MyPlayer", looked up
    Ref<SceneObject> Destination;
    Ref<SceneObject> sourceArrow;
    Ref<SceneObject> splashScreen;

    static constexpr float kSplashSeconds = 0.9f;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    void show();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
