/*
 * Hides one list of scene objects and shows another once a black-out screen has been up for a
 * moment. ConvertCar() raises the screen and schedules ConvertingCar() by name; that call lowers
 * the screen and works through both lists in one go. The checks in start() only log, so a swap
 * with empty slots or unequal lists still runs for the entries that are set.
 */
#include "missions/car/CarConverter.h"

#include <string>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

namespace {

// An empty reference is skipped, which lets the swap run over lists with gaps and without a
// black-out screen.
void show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* object = o.get()) object->setActive(on);
}

}  // namespace

void CarConverter::start() {
    // The lists are independent, but a swap is usually one-for-one (the walker for the driver, the
    // stick for the pedals); unequal lengths are worth a look.
    if (inactiveObjects.size() != activeObjects.size())
        Log::warning("CarConverter on '" + object().path() + "': hides " + std::to_string(inactiveObjects.size()) +
                     " objects but shows " + std::to_string(activeObjects.size()));
    for (size_t i = 0; i < inactiveObjects.size(); ++i)
        if (!inactiveObjects[i]) Log::warning("CarConverter on '" + object().path() + "': inactiveObjects[" +
                                              std::to_string(i) + "] is empty");
    for (size_t i = 0; i < activeObjects.size(); ++i)
        if (!activeObjects[i]) Log::warning("CarConverter on '" + object().path() + "': activeObjects[" +
                                            std::to_string(i) + "] is empty");
}

void CarConverter::ConvertCar() {
    show(BlackOutController, true);
    // The string has to stay equal to the method's name as registered in registerType().
    invoke("ConvertingCar", kSwapSeconds);
}

void CarConverter::ConvertingCar() {
    show(BlackOutController, false);
    // Hiding comes before showing, so an object that stands in both lists ends up shown.
    for (const Ref<SceneObject>& o : inactiveObjects) show(o, false);
    for (const Ref<SceneObject>& o : activeObjects) show(o, true);
}

void CarConverter::registerType(TypeRegistry& reg) {
    reg.type<CarConverter>("CarConverter")
        .field("inactiveObjects", &CarConverter::inactiveObjects)
        .field("activeObjects", &CarConverter::activeObjects)
        .field("BlackOutController", &CarConverter::BlackOutController)
        .method("ConvertCar", &CarConverter::ConvertCar)
        .method("ConvertingCar", &CarConverter::ConvertingCar);
}

}  // namespace mischief
