// The character comes before the controls that drive it and the camera that follows it.
#include "player/hero/HeroTypes.h"

#include "core/TypeRegistry.h"
#include "player/hero/AICharacterControl.h"
#include "player/hero/ChaseCamera.h"
#include "player/hero/ThirdPersonCharacter.h"
#include "player/hero/ThirdPersonUserControl.h"

namespace mischief {

void registerHeroTypes(TypeRegistry& reg) {
    ThirdPersonCharacter::registerType(reg);
    ThirdPersonUserControl::registerType(reg);
    AICharacterControl::registerType(reg);
    ChaseCamera::registerType(reg);
}

}  // namespace mischief
