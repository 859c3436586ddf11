// Mirrors a toggle into two objects: `OnOn` shows exactly while the toggle is on, `OnOff` exactly
// while it is off (each only when set).
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class Toggle;
class TypeRegistry;

class TogleHandler : public Component {
  public:
    Ref<SceneObject> OnOn;
    Ref<SceneObject> OnOff;
    Ref<Toggle> Tog;  // the toggle of this object, taken at start

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
