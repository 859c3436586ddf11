// Loading scene with a fixed target.
#include "framework/flow/LoadCustomSceneOnStartWithSceneName.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/flow/ASyncSceneLoader.h"

namespace mischief {

// Hands a scene name to an async loader once, when the component starts. The name and the loader
// are registered as fields, so both can be set from outside; with no loader set, start() logs a
// warning and no load begins.
void LoadCustomSceneOnStartWithSceneName::registerType(TypeRegistry& reg) {
    reg.type<LoadCustomSceneOnStartWithSceneName>("LoadCustomSceneOnStartWithSceneName")
        .field("SceneName", &LoadCustomSceneOnStartWithSceneName::SceneName)
        .field("Loader", &LoadCustomSceneOnStartWithSceneName::Loader);
}

void LoadCustomSceneOnStartWithSceneName::start() {
    if (!Loader) {
        Log::warning("LoadCustomSceneOnStartWithSceneName on " + object().path() + " has no Loader");
        return;
    }
    Loader->DemoSceneLoadAsync(SceneName);
}

}  // namespace mischief
