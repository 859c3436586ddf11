// Shows every object of `ToEnable`, in list order, each time its own object is shown.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class EnableOnEnable : public Component {
  public:
    std::vector<Ref<SceneObject>> ToEnable;

    void onEnable() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
