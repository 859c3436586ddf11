// A trigger volume at the car: the enter-car button shows while the player stands in it, the
// exit-car button exactly while the class-wide driving flag is up.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class SceneObject;
class TypeRegistry;

class CarManager : public Component {
  public:
    // The player is driving. Process-wide, never saved; false at start.
    static inline bool isDriving = false;
    static void resetClassState() { isDriving = false; }  // tests; a new run

    Ref<SceneObject> carEnterBTN;
    Ref<SceneObject> carExitBTN;

    void awake() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // The enter button's way in: the scene's enter button calls it after showing the car.
    void setDriving(bool driving) { isDriving = driving; }

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
