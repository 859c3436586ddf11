/*
 * Registers levelFiveManager with one field, mGameManager, which comes from its FinishSpot base,
 * as the class declares none itself.
 */
#include "missions/completion/levelFiveManager.h"

#include "core/TypeRegistry.h"
#include "missions/progression/GameManager.h"

namespace mischief {

void levelFiveManager::registerType(TypeRegistry& reg) {
    reg.type<levelFiveManager>("levelFiveManager").field<Ref<GameManager>>("mGameManager", &levelFiveManager::mGameManager);
}

}  // namespace mischief
