/*
 * Holds only the registration, which exposes the ScoreText reference and startGameNow, a method
 * with an empty body.
 */
#include "missions/completion/LevelFourManager.h"

#include "core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace mischief {

void LevelFourManager::registerType(TypeRegistry& reg) {
    reg.type<LevelFourManager>("LevelFourManager")
        .field("ScoreText", &LevelFourManager::ScoreText)
        .method("startGameNow", &LevelFourManager::startGameNow);
}

}  // namespace mischief
