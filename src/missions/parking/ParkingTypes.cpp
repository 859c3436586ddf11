// The edge marker comes before the target that holds a reference to it.
#include "missions/parking/ParkingTypes.h"

#include "core/TypeRegistry.h"
#include "missions/parking/CollisionAndTriggerHandler.h"
#include "missions/parking/MapPoint.h"
#include "missions/parking/MidPoint.h"
#include "missions/parking/ParkingController.h"
#include "missions/parking/PickPassenger.h"
#include "missions/parking/collisionDetection.h"

namespace mischief {

void registerParkingTypes(TypeRegistry& reg) {
    ParkingController::registerType(reg);
    PickPassenger::registerType(reg);
    MidPoint::registerType(reg);
    MapPoint::registerType(reg);
    collisionDetection::registerType(reg);
    CollisionAndTriggerHandler::registerType(reg);
}

}  // namespace mischief
