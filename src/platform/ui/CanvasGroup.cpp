// Canvas groups: subtree alpha, interactivity and raycast blocking.
#include "platform/ui/CanvasGroup.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

// Works out how visible and responsive a UI object is by folding together the canvas groups on it
// and its ancestors. The walk goes from the object outwards, and GroupState starts fully opaque
// and permissive, so an object without groups is unrestricted.
void CanvasGroup::registerType(TypeRegistry& reg) {
    reg.type<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void GroupState::add(const CanvasGroup& group) {
    // Clamping each alpha first means no group can brighten what another dims; two nested groups
    // at 0.5 give 0.25.
    alpha *= glm::clamp(group.alpha, 0.f, 1.f);
    interactable = interactable && group.interactable;
    blocksRaycasts = blocksRaycasts && group.blocksRaycasts;
}

namespace {

// Adds one object's groups to `s`; true when one of them ignores the groups above.
bool addGroups(GroupState& s, const std::vector<CanvasGroup*>& groups) {
    bool stop = false;
    for (auto* g : groups) {
        // A disabled group contributes nothing, and its ignoreParentGroups does not stop the walk
        // either.
        if (!g->enabled()) continue;
        s.add(*g);
        // No early exit: the remaining groups on the same object still count, since only those
        // further up are ignored.
        stop = stop || g->ignoreParentGroups;
    }
    return stop;
}

}  // namespace

GroupState groupStateOf(const SceneObject& object, const std::vector<CanvasGroup*>& ownGroups) {
    GroupState s;
    if (addGroups(s, ownGroups)) return s;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (addGroups(s, t->object().getComponents<CanvasGroup>())) break;
    return s;
}

GroupState groupStateOf(const SceneObject& object) {
    return groupStateOf(object, object.getComponents<CanvasGroup>());
}

}  // namespace mischief
