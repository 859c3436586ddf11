/*
 * Returns the scene from driving to walking and switches the car's on-screen buttons as a group.
 * The buttons follow carSystem: hiding them works only while it is off, showing them only while it
 * is on.
 */
#include "missions/car/SwitchingManager.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/car/CarManager.h"
#include "missions/progression/GameManager.h"

namespace mischief {

namespace {

void show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* object = o.get()) object->setActive(on);
}

// Reads the object's own switch, and an empty reference counts as off. With no carSystem set,
// hideCarBTN() therefore acts and showCarBTN() does nothing.
bool activeSelf(const Ref<SceneObject>& o) { return o && o->activeSelf(); }

}  // namespace

void SwitchingManager::awake() { mGameManger = engine().findObjectOfType<GameManager>(); }

void SwitchingManager::exitCar() {
    hideCarBTN();
    show(carSystem, false);
    show(playerSystem, true);
    show(joyStick, true);
    // The flag is shared with CarManager, whose update() takes the exit button away once it reads
    // false.
    CarManager::isDriving = false;
}

void SwitchingManager::hideCarBTN() {
    if (activeSelf(carSystem)) return;
    for (const Ref<SceneObject>& b : carBTNs) show(b, false);
}

void SwitchingManager::showCarBTN() {
    if (!activeSelf(carSystem)) return;
    for (const Ref<SceneObject>& b : carBTNs) show(b, true);
}

void SwitchingManager::registerType(TypeRegistry& reg) {
    using T = SwitchingManager;
    reg.type<T>("SwitchingManager")
        .field("mGameManger", &T::mGameManger)
        .field("carSystem", &T::carSystem)
        .field("playerSystem", &T::playerSystem)
        .field("joyStick", &T::joyStick)
        .field("carBTNs", &T::carBTNs)
        .method("enterCar", &T::enterCar)
        .method("exitCar", &T::exitCar)
        .method("hideCarBTN", &T::hideCarBTN)
        .method("showCarBTN", &T::showCarBTN);
}

}  // namespace mischief
