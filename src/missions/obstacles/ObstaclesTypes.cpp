// The locks' settings record comes first: the lock components read it.
#include "missions/obstacles/ObstaclesTypes.h"

#include "core/TypeRegistry.h"
#include "missions/obstacles/CamDisable.h"
#include "missions/obstacles/CreateLaser.h"
#include "missions/obstacles/DiasbleCam.h"
#include "missions/obstacles/LevelTwoManager.h"
#include "missions/obstacles/MissionLocks.h"
#include "missions/obstacles/ReplaceFile.h"
#include "missions/obstacles/ToggleCaughtLight.h"
#include "missions/obstacles/TurnOffCamera.h"
#include "missions/obstacles/toggleFloorLights.h"
#include "missions/obstacles/toggleLaserLight.h"

namespace mischief {

// Passes the same registry to each type, which adds its own name, fields and methods. A new
// obstacle type needs a call of its own here.
void registerObstaclesTypes(TypeRegistry& reg) {
    MissionLocks::registerType(reg);
    toggleLaserLight::registerType(reg);
    CreateLaser::registerType(reg);
    ToggleCaughtLight::registerType(reg);
    toggleFloorLights::registerType(reg);
    TurnOffCamera::registerType(reg);
    ReplaceFile::registerType(reg);
    // CamDisable and LevelTwoManager both load the record in start(): one shows the code as a
    // hint, the other compares it with the typed text.
    CamDisable::registerType(reg);
    DiasbleCam::registerType(reg);
    LevelTwoManager::registerType(reg);
}

}  // namespace mischief
