/*
 * Registers LevelThreeManager with its mGameManager reference, naming the field's type,
 * Ref<GameManager>, explicitly instead of leaving it to deduction.
 */
#include "missions/completion/LevelThreeManager.h"

#include "core/TypeRegistry.h"
#include "missions/progression/GameManager.h"

namespace mischief {

void LevelThreeManager::registerType(TypeRegistry& reg) {
    reg.type<LevelThreeManager>("LevelThreeManager").field<Ref<GameManager>>("mGameManager", &LevelThreeManager::mGameManager);
}

}  // namespace mischief
