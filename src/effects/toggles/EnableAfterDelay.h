// Shows `Objects` `Delay` seconds of game time after its first frame.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class EnableAfterDelay : public Component {
  public:
    std::vector<Ref<SceneObject>> Objects;  // empty entries skipped
    float Delay = 0;                        // seconds after start

    void start() override;
    // Reached by name as a delayed call.
    void Enable();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
