// The converter comes before the marker that sends it "ConvertCar".
#include "missions/car/CarTypes.h"

#include "core/TypeRegistry.h"
#include "missions/car/CarConvertionController.h"
#include "missions/car/CarConverter.h"
#include "missions/car/CarManager.h"
#include "missions/car/SitInTheCar.h"
#include "missions/car/StepOutOfCar.h"
#include "missions/car/SwitchingManager.h"

namespace mischief {

// Passes one registry to each car component, which then describes its own fields and methods. A
// new component in this folder needs its own line here, since the car classes do not register one
// another.
void registerCarTypes(TypeRegistry& reg) {
    CarConvertionController::registerType(reg);
    CarConverter::registerType(reg);
    SitInTheCar::registerType(reg);
    CarManager::registerType(reg);
    SwitchingManager::registerType(reg);
    StepOutOfCar::registerType(reg);
}

}  // namespace mischief
