// Loading scene that switches at once.
#include "framework/flow/VAROInGameLoading.h"

#include "core/SceneManager.h"
#include "core/TypeRegistry.h"
#include "framework/base/VAROApplication.h"

namespace mischief {

// Asks VAROApplication for the target scene on start and loads it directly, with no minimum
// display time.
void VAROInGameLoading::registerType(TypeRegistry& reg) {
    reg.type<VAROInGameLoading>("VAROInGameLoading");
}

void VAROInGameLoading::start() {
    scenes().loadScene(VAROApplication::SceneToLoadFromLoadingScreen());
}

}  // namespace mischief
