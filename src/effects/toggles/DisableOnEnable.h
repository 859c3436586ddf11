// Hides every object of `ToDisable`, in list order, each time its own object is shown.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class DisableOnEnable : public Component {
  public:
    std::vector<Ref<SceneObject>> ToDisable;

    void onEnable() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
