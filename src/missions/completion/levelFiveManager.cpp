#include "missions/completion/levelFiveManager.h"

#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/progression/GameManager.h"

namespace mischief {

void levelFiveManager::start() {
    mGameManager = GameManager::lookUp(*this);
}

void levelFiveManager::onTriggerEnter(Collider& other) {
    if (hasTag(other, kHeroTag) && mGameManager) mGameManager->levelComplete();
}

void levelFiveManager::registerType(TypeRegistry& reg) {
    reg.type<levelFiveManager>("levelFiveManager").field("mGameManager", &levelFiveManager::mGameManager);
}

}  // namespace mischief
