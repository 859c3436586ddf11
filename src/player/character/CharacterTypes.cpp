// The controller comes before the animation side, which refers to it.
#include "player/character/CharacterTypes.h"

#include "core/TypeRegistry.h"
#include "player/character/AnimationController.h"
#include "player/character/AnimationEvent.h"
#include "player/character/ThirdPersonController.h"

namespace mischief {

void registerCharacterTypes(TypeRegistry& reg) {
    ThirdPersonController::registerType(reg);
    AnimationController::registerType(reg);
    AnimationEvent::registerType(reg);
}

}  // namespace mischief
