// The exit-car button: from the car's controls and camera back to the walking player's.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class GameManager;
class SceneObject;
class TypeRegistry;

class SwitchingManager : public Component {
  public:
    Ref<GameManager> mGameManger;          // looked up on creation; carried, unused
    Ref<SceneObject> carSystem;            // the car with its controls and camera
    Ref<SceneObject> playerSystem;         // the walking player with its camera
    Ref<SceneObject> joyStick;             // the walking player's touch joystick
    std::vector<Ref<SceneObject>> carBTNs; // the car's on-screen buttons

    void awake() override;

    void enterCar() {}  // entering is the scene's enter button's work
    void exitCar();
    void hideCarBTN();
    void showCarBTN();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
