// Canvas groups: subtree alpha, interactivity and raycast blocking.
#include "platform/ui/CanvasGroup.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void CanvasGroup::registerType(TypeRegistry& reg) {
    reg.type<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

GroupState groupStateOf(const SceneObject& object) {
    GroupState s;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->object().getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= glm::clamp(g->alpha, 0.f, 1.f);
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return s;
}

}  // namespace mischief
