// The state enumeration comes before the fish that holds it, the goal record before the level.
#include "player/fish/FishTypes.h"

#include "core/TypeRegistry.h"
#include "player/fish/FishLevel.h"
#include "player/fish/FishLevelSelection.h"
#include "player/fish/FishPrey.h"
#include "player/fish/FishSimulator.h"
#include "player/fish/FishState.h"
#include "player/fish/FishWaterVolume.h"

namespace mischief {

void registerFishTypes(TypeRegistry& reg) {
    reg.enumeration<FishState>("FishState", {{"UnderWater", FishState::UnderWater},
                                             {"WaterSurface", FishState::WaterSurface},
                                             {"FlyingAir", FishState::FlyingAir}});
    FishSimulator::registerType(reg);
    FishWaterVolume::registerType(reg);
    FishPrey::registerType(reg);
    FishLevelGoal::registerType(reg);
    FishLevel::registerType(reg);
    FishLevelSelection::registerType(reg);
}

}  // namespace mischief
