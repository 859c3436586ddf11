// A one-way swap of two object lists behind a kSwapSeconds black-out, started by the message
// "ConvertCar" (the last gangster of a fight level, or the player reaching a car).
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class CarConverter : public Component {
  public:
    std::vector<Ref<SceneObject>> inactiveObjects;  // hidden by the swap
    std::vector<Ref<SceneObject>> activeObjects;    // shown by the swap
    Ref<SceneObject> BlackOutController;            // the black-out screen

    static constexpr float kSwapSeconds = 1;

    void start() override;
    void ConvertCar();
    void ConvertingCar();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
