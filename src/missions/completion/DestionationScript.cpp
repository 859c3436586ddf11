/*
 * Splits an arrival into two steps: onTriggerEnter does what must be seen at once, and show, run
 * by a delayed call, swaps the scene objects and ends the level. The references found in start
 * serve both steps.
 */
#include "missions/completion/DestionationScript.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/progression/GameManager.h"

namespace mischief {

void DestionationScript::start() {
    player = engine().findWithTag(kHeroTag);
    gm = GameManager::lookUp(*this);
}

void DestionationScript::onTriggerEnter(Collider& other) {
    // Either tag is enough; a collider with neither is ignored.
    if (!hasTag(other, kHeroTag) && !hasTag(other, kPlayerTag)) return;
    if (splashScreen) splashScreen->setActive(true);
    // The string must stay the same as the name registered for show below.
    invoke("show", kSplashSeconds);
    // The marker is sought from the stored player and not from the collider that arrived, which
    // may be the one with the other tag.
    if (SceneObject* marker = guideMarkerOf(player.get(), *this)) marker->setActive(false);
    Log::info("level Complete");
}

void DestionationScript::show() {
    if (splashScreen) splashScreen->setActive(false);
    if (destination) destination->setActive(true);
    // The call still runs after the object is hidden, so the point can go first.
    object().setActive(false);
    if (gm) gm->levelComplete();
}

void DestionationScript::registerType(TypeRegistry& reg) {
    reg.type<DestionationScript>("DestionationScript")
        .field("destination", &DestionationScript::destination)
        .field("player", &DestionationScript::player)
        .field("gm", &DestionationScript::gm)
        .field("splashScreen", &DestionationScript::splashScreen)
        .method("show", &DestionationScript::show);
}

}  // namespace mischief
