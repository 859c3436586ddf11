// The vehicle selection: left and right cycle through the three vehicles (wrapping round), showing
// only the current one and its description; choosing stores it under "selectedJET".
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class SelectionManager : public Component {
  public:
    std::vector<Ref<SceneObject>> jets;
    std::vector<Ref<SceneObject>> descriptions;
    int index = 0;

    static constexpr int kVehicles = 3;

    void awake() override;

    void jetSelection(int num);
    void moveLeft();
    void moveRight();
    void backToMain();
    void showAndHide(int number);
    void changeDiscription(int number);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
