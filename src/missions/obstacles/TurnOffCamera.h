// A CCTV camera the player switches off by standing next to it: more than 100 physics steps in the
// trigger, counted over every visit, turn the camera off for the rest of the level.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class SceneObject;
class TypeRegistry;

class TurnOffCamera : public Component {
  public:
    bool flag = true;  // the camera can still be switched off
    int count = 0;     // physics steps the player has spent in the trigger
    Ref<SceneObject> cameraObj;

    // Steps beyond which the camera goes off.
    static constexpr int kStepsToSwitchOff = 100;

    void onTriggerStay(Collider& other) override;
    // Resets the count. Not the host's leave hook: nothing calls it, so visits add up.
    void onTriggerExit();
    using Component::onTriggerExit;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
