// Registration of the level record.
#include "prank/LevelInfo.h"

#include "core/TypeRegistry.h"

namespace mischief {

// Ties each setting of the level record to a string name, as a record and not as a component type.
// A member added to the struct must be added here too, or it cannot be set by name and keeps its
// default of 0 or false.
void LevelInfo::registerType(TypeRegistry& reg) {
    reg.record<LevelInfo>("LevelInfo")
        .field("currentLiftFloor", &LevelInfo::currentLiftFloor)
        .field("clownStandingFloor", &LevelInfo::clownStandingFloor)
        .field("sliderType", &LevelInfo::sliderType)
        .field("liftStayingTime", &LevelInfo::liftStayingTime)
        .field("environmentNumber", &LevelInfo::environmentNumber)
        .field("isLiftLevel", &LevelInfo::isLiftLevel)
        .field("isCarCrushingLevel", &LevelInfo::isCarCrushingLevel)
        .field("isThrowFromBuildingLevel", &LevelInfo::isThrowFromBuildingLevel)
        .field("isPipePrankLevel", &LevelInfo::isPipePrankLevel)
        .field("isHideYourselfLevel", &LevelInfo::isHideYourselfLevel)
        .field("isStillPointLevel", &LevelInfo::isStillPointLevel)
        .field("isBalloonBurstLevel", &LevelInfo::isBalloonBurstLevel);
}

}  // namespace mischief
