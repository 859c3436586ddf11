// The gangster's fighting comes before the hero's damage check that lists gangsters.
#include "player/combat/CombatTypes.h"

#include "core/TypeRegistry.h"
#include "player/combat/DestroyPlayer.h"
#include "player/combat/EnemiesCountSetter.h"
#include "player/combat/EnemyHealthManager.h"
#include "player/combat/EnemyScriptController.h"
#include "player/combat/HealthHandlerScript.h"
#include "player/combat/NavMeshController.h"
#include "player/combat/PlayerHandler.h"
#include "player/combat/SpawnObjectOnDeath.h"
#include "player/combat/StartTheDrama.h"
#include "player/combat/hitCollider.h"

namespace mischief {

// Passes the one registry to all ten component types of the fights, one call each. A new combat
// component needs its include above and its own line here; keep EnemyHealthManager and
// EnemyScriptController ahead of HealthHandlerScript when adding or sorting, since the order is
// deliberate and not alphabetical.
void registerCombatTypes(TypeRegistry& reg) {
    PlayerHandler::registerType(reg);
    EnemyHealthManager::registerType(reg);
    EnemyScriptController::registerType(reg);
    hitCollider::registerType(reg);
    HealthHandlerScript::registerType(reg);
    DestroyPlayer::registerType(reg);
    SpawnObjectOnDeath::registerType(reg);
    StartTheDrama::registerType(reg);
    NavMeshController::registerType(reg);
    EnemiesCountSetter::registerType(reg);
}

}  // namespace mischief
