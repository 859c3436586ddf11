// A trigger that shows or hides objects when the player's collider (tag "Player") enters it, then
// (by default) removes itself. Other colliders pass through unnoticed.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class SceneObject;
class TypeRegistry;

class setActiveOnTriggerEnter : public Component {
  public:
    std::vector<Ref<SceneObject>> objectsToSet;  // switched in list order; empty entries skipped
    bool active = true;                          // the state they get
    bool selfDestroy = true;                     // remove the trigger's object after use

    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);

  private:
    bool used_ = false;  // removal waits for the end of the frame; a second contact must not count
};

}  // namespace mischief
