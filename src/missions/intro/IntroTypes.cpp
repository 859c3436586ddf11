/*
 * Hands one registry to the two intro components in turn, and each adds its own entry.
 */
#include "missions/intro/IntroTypes.h"

#include "core/TypeRegistry.h"
#include "missions/intro/MissionStartAnimation.h"
#include "missions/intro/MoveCameraInBank.h"

namespace mischief {

void registerIntroTypes(TypeRegistry& reg) {
    MissionStartAnimation::registerType(reg);
    MoveCameraInBank::registerType(reg);
}

}  // namespace mischief
