/*
 * Listens for solid hits and for trigger overlaps alike, since a collider reports an arrival
 * through one or the other depending on how it is set up. Both handlers compare against the same
 * Tag and lead to the same levelComplete call.
 */
#include "missions/completion/DestinationManager.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/progression/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace mischief {

void DestinationManager::start() {
    mGameManager = GameManager::lookUp(*this);
}

void DestinationManager::onCollisionEnter(const Collision& collision) {
    SceneObject& other = collision.gameObject();
    // The tag comes from a registered field and not from a shared constant, so each finish point
    // can wait for a different object.
    if (!other.compareTag(Tag)) return;
    Log::info("inside the CollsionEnter" + other.name());
    if (mGameManager) mGameManager->levelComplete();
}

void DestinationManager::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag(Tag)) return;
    Log::info("inside the triggerEnter" + other.object().name());
    if (mGameManager) mGameManager->levelComplete();
}

void DestinationManager::registerType(TypeRegistry& reg) {
    reg.type<DestinationManager>("DestinationManager")
        .field("Tag", &DestinationManager::Tag)
        .field("mGameManager", &DestinationManager::mGameManager);
}

}  // namespace mischief
