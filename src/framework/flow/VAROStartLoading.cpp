// Splash: a delayed call loads the next scene.
#include "framework/flow/VAROStartLoading.h"

#include "core/SceneManager.h"
#include "core/TypeRegistry.h"

namespace mischief {

// Loads a scene after a fixed delay, 1 + 0.2 = 1.2 s with the defaults. The delay is a timer and
// doesn't follow the animation itself, so a longer animation needs a larger AnimationTime.
void VAROStartLoading::registerType(TypeRegistry& reg) {
    reg.type<VAROStartLoading>("VAROStartLoading")
        .field("SceneToLoad", &VAROStartLoading::SceneToLoad)
        .field("AnimationTime", &VAROStartLoading::AnimationTime)
        .method("StartLoading", &VAROStartLoading::StartLoading);
}

void VAROStartLoading::start() {
    invoke("StartLoading", AnimationTime + kExtraDelay);
}

void VAROStartLoading::StartLoading() {
    scenes().loadScene(SceneToLoad);
}

}  // namespace mischief
