// Direct load of "GamePlay".
#include "framework/flow/SceneActivation.h"

#include "core/SceneManager.h"
#include "core/TypeRegistry.h"

namespace mischief {

// Requests "GamePlay" directly from start(), with no loading scene in between and no fields to
// set.
void SceneActivation::registerType(TypeRegistry& reg) {
    reg.type<SceneActivation>("SceneActivation");
}

void SceneActivation::start() {
    scenes().loadScene("GamePlay");
}

}  // namespace mischief
