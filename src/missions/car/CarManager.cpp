/*
 * Shows the enter button while a collider tagged "MyPlayer" is inside the trigger, and sets the
 * exit button from isDriving on each update. The flag is static, so all instances share it, and
 * SwitchingManager::exitCar() clears it.
 */
#include "missions/car/CarManager.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace mischief {

namespace {

void show(const Ref<SceneObject>& o, bool on) {
    // update() calls this over and over, so setActive() is reached only when the state really
    // changes.
    if (SceneObject* object = o.get(); object && object->activeSelf() != on) object->setActive(on);
}

}  // namespace

void CarManager::awake() {
    show(carEnterBTN, false);
    show(carExitBTN, false);
}

void CarManager::update() { show(carExitBTN, isDriving); }

void CarManager::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("MyPlayer")) show(carEnterBTN, true);
}

void CarManager::onTriggerExit(Collider& other) {
    if (other.object().compareTag("MyPlayer")) show(carEnterBTN, false);
}

void CarManager::registerType(TypeRegistry& reg) {
    reg.type<CarManager>("CarManager")
        .field("carEnterBTN", &CarManager::carEnterBTN)
        .field("carExitBTN", &CarManager::carExitBTN)
        .method("setDriving", &CarManager::setDriving);
}

}  // namespace mischief
