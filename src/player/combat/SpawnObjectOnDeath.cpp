/*
 * Hides a hint at start; DeathHandler() then places a copy of Template at this object's current
 * position and rotation and shows the hint.
 */
#include "player/combat/SpawnObjectOnDeath.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void SpawnObjectOnDeath::start() {
    if (SceneObject* hint = pwdText.get()) hint->setActive(false);
}

// Template and hint are independent, so either may be unset. Each call makes another copy.
void SpawnObjectOnDeath::DeathHandler() {
    if (SceneObject* original = Template.get())
        engine().instantiate(*original, transform().position(), transform().rotation());
    if (SceneObject* hint = pwdText.get()) hint->setActive(true);
}

void SpawnObjectOnDeath::registerType(TypeRegistry& reg) {
    reg.type<SpawnObjectOnDeath>("SpawnObjectOnDeath")
        .field("Template", &SpawnObjectOnDeath::Template)
        .field("pwdText", &SpawnObjectOnDeath::pwdText)
        .method("DeathHandler", &SpawnObjectOnDeath::DeathHandler);
}

}  // namespace mischief
