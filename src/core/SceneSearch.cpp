// Name search over the active scene, hidden objects included.
#include "core/SceneSearch.h"

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"

namespace mischief {

SceneObject* findInActiveScene(Engine& engine, std::string_view name) {
    for (auto& o : engine.activeScene().objects())
        if (!o->isDestroyed() && o->name() == name) return o.get();
    return nullptr;
}

}  // namespace mischief
