// A trigger that re-parents `parentObject` under `parentTo` (the scene root when empty) when the
// player's collider (tag "Player") enters it, keeping its world pose; then (by default) removes
// itself.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class SceneObject;
class TypeRegistry;

class setParentOnTriggerEnter : public Component {
  public:
    Ref<SceneObject> parentObject;  // the object to move
    Ref<SceneObject> parentTo;      // its new parent; empty: the scene root
    bool selfDestroy = true;        // remove the trigger's object after use

    void onTriggerEnter(Collider& other) override;

    static void registerType(TypeRegistry& reg);

  private:
    bool used_ = false;
};

}  // namespace mischief
