#include "missions/completion/LevelThreeManager.h"

#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/progression/GameManager.h"

namespace mischief {

void LevelThreeManager::start() {
    mGameManager = GameManager::lookUp(*this);
}

void LevelThreeManager::onTriggerEnter(Collider& other) {
    if (hasTag(other, kHeroTag) && mGameManager) mGameManager->levelComplete();
}

void LevelThreeManager::registerType(TypeRegistry& reg) {
    reg.type<LevelThreeManager>("LevelThreeManager").field("mGameManager", &LevelThreeManager::mGameManager);
}

}  // namespace mischief
