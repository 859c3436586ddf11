// The enumerations and the event record are registered with RatingSystem, before the components.
#include "framework/rating/RatingTypes.h"

#include "core/TypeRegistry.h"
#include "framework/rating/RatingDialogueHandler.h"
#include "framework/rating/RatingSystem.h"

namespace mischief {

void registerRatingTypes(TypeRegistry& reg) {
    RatingSystem::registerType(reg);
    RatingDialogueHandler::registerType(reg);
}

}  // namespace mischief
