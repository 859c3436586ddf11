// Self-preserving single instance.
#include "framework/persistence/PersistentSingleton.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void PersistentSingleton::registerType(TypeRegistry& reg) {
    // Gives the registry a way to clear the static reference, which belongs to the class and not
    // to any one object.
    reg.type<PersistentSingleton>("PersistentSingleton").classState([] { instance = nullptr; });
}

PersistentSingleton& PersistentSingleton::Instance() {
    if (!instance) {
        Engine& engine = Engine::current();
        // A component found here may not have run awake yet; awake then sees itself in `instance`
        // and does not take itself for a duplicate.
        if (PersistentSingleton* found = engine.findObjectOfType<PersistentSingleton>()) {
            instance = found;
        } else {
            SceneObject& o = engine.activeScene().createObject("PersistentSingleton");
            PersistentSingleton* made = o.addComponent<PersistentSingleton>();
            // awake may already have set `instance` while the component was being added; this
            // covers the case where it has not.
            if (!instance) instance = made;
        }
    }
    return *instance;
}

void PersistentSingleton::awake() {
    if (instance && instance.get() != this) {
        // Marked before the destroy call, so that onDestroy leaves the surviving instance's
        // reference alone.
        duplicate_ = true;
        engine().destroy(object());
        return;
    }
    Log::info("This Will Get Called One Time Only, No Matter What Happens");
    instance = this;
    // Detached from its parent first, so the object does not depend on one that goes away with its
    // scene.
    if (object().transform().parent()) object().transform().setParent(nullptr);
    engine().dontDestroyOnLoad(object());
}

void PersistentSingleton::onDestroy() {
    if (!duplicate_ && instance.get() == this) instance = nullptr;
}

}  // namespace mischief
