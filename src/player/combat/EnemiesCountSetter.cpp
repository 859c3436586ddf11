/*
 * Copies the configured number of gangsters into the shared PlayerPositionManager::enemiesCount on
 * awake, replacing whatever value was there.
 */
#include "player/combat/EnemiesCountSetter.h"

#include "core/TypeRegistry.h"
#include "missions/progression/PlayerPositionManager.h"

namespace mischief {

void EnemiesCountSetter::awake() { PlayerPositionManager::enemiesCount = enemies; }

void EnemiesCountSetter::registerType(TypeRegistry& reg) {
    reg.type<EnemiesCountSetter>("EnemiesCountSetter").field("enemies", &EnemiesCountSetter::enemies);
}

}  // namespace mischief
