/*
 * Finds the GameManager in start and calls its levelComplete on a hero's entry; without a
 * controller the entry does nothing.
 */
#include "missions/completion/FinishSpot.h"

#include "missions/completion/CompletionLinks.h"
#include "missions/progression/GameManager.h"

namespace mischief {

void FinishSpot::start() {
    mGameManager = GameManager::lookUp(*this);
}

void FinishSpot::onTriggerEnter(Collider& other) {
    if (hasTag(other, kHeroTag) && mGameManager) mGameManager->levelComplete();
}

}  // namespace mischief
