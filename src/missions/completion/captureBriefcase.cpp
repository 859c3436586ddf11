/*
 * Hides the briefcase on a hero's touch and tells no other component about it.
 */
#include "missions/completion/captureBriefcase.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/completion/CompletionLinks.h"

namespace mischief {

void captureBriefcase::onTriggerEnter(Collider& other) {
    if (!hasTag(other, kHeroTag)) return;
    Log::info("briefcase is stolen");
    object().setActive(false);
}

// Registered by name alone, having no fields or methods to expose.
void captureBriefcase::registerType(TypeRegistry& reg) {
    reg.type<captureBriefcase>("captureBriefcase");
}

}  // namespace mischief
