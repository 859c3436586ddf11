// Loading scene: load the stored target behind the loading screen.
#include "framework/flow/LoadCustomSceneOnStart.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/flow/ASyncSceneLoader.h"
#include "framework/base/VAROApplication.h"

namespace mischief {

void LoadCustomSceneOnStart::registerType(TypeRegistry& reg) {
    reg.type<LoadCustomSceneOnStart>("LoadCustomSceneOnStart")
        .field("Loader", &LoadCustomSceneOnStart::Loader);
}

// The target is read when this component starts, so the name must be stored before the loading
// scene is entered, as VAROApplication::LoadLevel() does. Without a Loader no load begins and the
// warning gives the object's path.
void LoadCustomSceneOnStart::start() {
    if (!Loader) {
        Log::warning("LoadCustomSceneOnStart on " + object().path() + " has no Loader");
        return;
    }
    Loader->DemoSceneLoadAsync(VAROApplication::SceneToLoadFromLoadingScreen());
}

}  // namespace mischief
