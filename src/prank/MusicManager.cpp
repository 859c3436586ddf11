// Background-music object that survives the first scenes and removes later duplicates.
#include "prank/MusicManager.h"

#include "core/Engine.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void MusicManager::start() {
    // An instance that is already registered wins. The newcomer marks itself as leaving before it
    // asks for removal, so its own update stays idle for the rest of the frame.
    if (instance && instance.get() != this) {
        leaving_ = true;
        engine().destroy(object());
        return;
    }
    instance = this;
}

void MusicManager::update() {
    if (leaving_) return;
    const int scene = scenes().activeBuildIndex();
    if (scene != 0 && scene != kLastMusicScene) {
        leaving_ = true;
        engine().destroy(object());
        return;
    }
    // Skipped once the object sits in the persistent scene, so the request is not repeated every
    // frame.
    if (&object().scene() != &engine().persistentScene()) engine().dontDestroyOnLoad(object());
}

void MusicManager::registerType(TypeRegistry& reg) {
    reg.type<MusicManager>("MusicManager").classState([] { instance = nullptr; });
}

}  // namespace mischief
