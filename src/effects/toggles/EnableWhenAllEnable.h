// Shows `ToEnable` once every object of `ToCheck` is shown, checked after each frame's update
// (empty entries are skipped; an empty list holds at once). With `SelfDestructAfter` its own
// object is removed then; otherwise the check (and the showing) repeats every frame.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class EnableWhenAllEnable : public Component {
  public:
    std::vector<Ref<SceneObject>> ToCheck;
    std::vector<Ref<SceneObject>> ToEnable;
    bool SelfDestructAfter = false;

    void lateUpdate() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
