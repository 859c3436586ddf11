/*
 * Polls instead of waiting for events: each late update tests the whole check list, and nothing is
 * touched until it passes.
 */
#include "effects/toggles/EnableWhenAllEnable.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void EnableWhenAllEnable::lateUpdate() {
    const bool all = std::all_of(ToCheck.begin(), ToCheck.end(),
                                 [](const Ref<SceneObject>& o) { return !o || o->activeInHierarchy(); });
    if (!all) return;
    for (const Ref<SceneObject>& o : ToEnable)
        if (o) o->setActive(true);
    // Without removal the objects are switched on again each frame while the check holds, so
    // hiding one elsewhere does not last.
    if (SelfDestructAfter) engine().destroy(object());
}

void EnableWhenAllEnable::registerType(TypeRegistry& reg) {
    reg.type<EnableWhenAllEnable>("EnableWhenAllEnable")
        .field("ToCheck", &EnableWhenAllEnable::ToCheck)
        .field("ToEnable", &EnableWhenAllEnable::ToEnable)
        .field("SelfDestructAfter", &EnableWhenAllEnable::SelfDestructAfter);
}

}  // namespace mischief
