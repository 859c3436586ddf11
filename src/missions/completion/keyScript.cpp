/*
 * Ties a sound to the key's pick-up: start sets it playing, and the hero's entry stops it before
 * completing the level.
 */
#include "missions/completion/keyScript.h"

#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"
#include "missions/progression/GameManager.h"
#include "platform/audio/AudioSource.h"

namespace mischief {

void keyScript::start() {
    mGameManager = GameManager::lookUp(*this);
    if (levelSound) levelSound->play();
}

void keyScript::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    // Sound and controller are checked separately, so a key without a sound still completes the
    // level.
    if (levelSound) levelSound->stop();
    if (mGameManager) mGameManager->levelComplete();
}

void keyScript::registerType(TypeRegistry& reg) {
    reg.type<keyScript>("keyScript")
        .field("levelSound", &keyScript::levelSound)
        .field("mGameManager", &keyScript::mGameManager);
}

}  // namespace mischief
