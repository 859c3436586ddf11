// Once-per-installation object of a scene.
#include "framework/flow/FirstTimeSceneLoad.h"

#include "core/Preferences.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void FirstTimeSceneLoad::registerType(TypeRegistry& reg) {
    reg.type<FirstTimeSceneLoad>("FirstTimeSceneLoad").field("OnLoad", &FirstTimeSceneLoad::OnLoad);
}

void FirstTimeSceneLoad::start() {
    const std::string scene = scenes().activeSceneName();
    // Read before the key is written below. Two of these components in one scene share the key, so
    // the one that starts second finds it set and hides its object.
    const bool seen = prefs().hasKey(scene);
    if (OnLoad) OnLoad->setActive(!seen);
    if (!seen) prefs().setInt(scene, 1);
}

}  // namespace mischief
