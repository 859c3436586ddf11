// A marker at the car: once the player comes within kReach of it, "ConvertCar" goes to the car
// converter and the marker switches itself off, so it happens once a scene.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class Timer;
class TypeRegistry;

class SitInTheCar : public Component {
  public:
    Ref<SceneObject> playerPosition;  // the player
    Ref<SceneObject> carConverter;    // carries the CarConverter
    Ref<Timer> timer;                 // own Timer, taken before the first frame; carried, unused

    static constexpr float kReach = 3;

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
