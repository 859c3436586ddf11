// The course arrow: after every frame it turns to look at `Target`, either at once or, with
// `smooth`, by a damped blend (frame time x `damping` of the remaining turn per frame).
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class LookAtTargetController : public Component {
  public:
    Ref<SceneObject> Target;  // the object whose position the arrow points at
    bool smooth = true;
    float damping = 6;

    void lateUpdate() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
