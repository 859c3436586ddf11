// Floor lights that swap when the player's collider steps into the trigger; nothing swaps them back.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class SceneObject;
class TypeRegistry;

class toggleFloorLights : public Component {
  public:
    Ref<SceneObject> floorToActivate;
    Ref<SceneObject> floorToDeactivate;

    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
