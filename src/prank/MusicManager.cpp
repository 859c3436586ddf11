// Background-music object that survives the first scenes and removes later duplicates.
#include "prank/MusicManager.h"

#include "core/Engine.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void MusicManager::start() {
    if (instance && instance.get() != this) {
        engine().destroy(object());
        return;
    }
    instance = this;
}

void MusicManager::update() {
    if (object().isDestroyed()) return;
    const int scene = scenes().activeBuildIndex();
    if (scene != 0 && scene != kLastMusicScene) {
        engine().destroy(object());
        return;
    }
    // Only a root object can survive a load on its own.
    if (object().transform().parent() == nullptr && &object().scene() != &engine().persistentScene())
        engine().dontDestroyOnLoad(object());
}

void MusicManager::registerType(TypeRegistry& reg) { reg.type<MusicManager>("MusicManager"); }

}  // namespace mischief
