/*
 * Passes the registry to the registerType function of three mission components in turn, so a
 * single call registers them together.
 */
#include "missions/progression/ProgressionTypes.h"

#include "core/TypeRegistry.h"
#include "missions/progression/GameManager.h"
#include "missions/progression/ObjectiveManager.h"
#include "missions/progression/PlayerPositionManager.h"

namespace mischief {

void registerProgressionTypes(TypeRegistry& reg) {
    GameManager::registerType(reg);
    PlayerPositionManager::registerType(reg);
    ObjectiveManager::registerType(reg);
}

}  // namespace mischief
