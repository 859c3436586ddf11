/*
 * Entering the trigger grows the hero's bar by kDamage, and a bar at kDeadScale or more makes
 * GameManager fail the level with failedReason. The bar's scale is the only record of damage.
 */
#include "player/combat/HealthHandlerScript.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "missions/progression/GameManager.h"
#include "player/combat/HealthBar.h"

namespace mischief {

void HealthHandlerScript::start() { mGameManager = engine().findObjectOfType<GameManager>(); }

// The collider is not examined, so whatever enters counts. From x scale 1, the 34th entry reaches
// the limit.
void HealthHandlerScript::onTriggerEnter(Collider&) {
    SceneObject* bar = image.get();
    if (!bar) return;
    const float scale = HealthBar::grow(bar, kDamage);
    Log::info("health of player scale is " + HealthBar::text(scale));
    if (scale < HealthBar::kDeadScale) return;
    Log::info("player is killed");
    if (GameManager* gm = mGameManager.get()) gm->levelFailedBecause(failedReason);
}

void HealthHandlerScript::registerType(TypeRegistry& reg) {
    reg.type<HealthHandlerScript>("HealthHandlerScript")
        .field("image", &HealthHandlerScript::image)
        .field("mGameManager", &HealthHandlerScript::mGameManager)
        .field("failedReason", &HealthHandlerScript::failedReason);
}

}  // namespace mischief
