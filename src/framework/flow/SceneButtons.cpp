// Scene links for menu buttons.
#include "framework/flow/SceneButtons.h"

#include "core/SceneManager.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "framework/base/VAROApplication.h"

namespace mischief {

// Goes to the scene named by the caller, either through VAROApplication::LoadLevel or by a direct
// load. Both ways first set the time scale to 1, so a pause in the current menu isn't carried into
// the next scene.
void SceneButtons::registerType(TypeRegistry& reg) {
    reg.type<SceneButtons>("SceneButtons")
        .method("LoadWithLoadingScreen", &SceneButtons::LoadWithLoadingScreen)
        .method("LoadDirectly", &SceneButtons::LoadDirectly);
}

void SceneButtons::LoadWithLoadingScreen(std::string scene) {
    time().setTimeScale(1);
    VAROApplication::LoadLevel(scene);
}

void SceneButtons::LoadDirectly(std::string scene) {
    time().setTimeScale(1);
    scenes().loadScene(scene);
}

}  // namespace mischief
