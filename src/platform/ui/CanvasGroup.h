// Alpha, interactivity and raycast blocking for a whole subtree of UI objects. Nested groups
// multiply their alpha and combine their flags, unless a group ignores its parents.
#pragma once

#include <vector>

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class CanvasGroup : public Component {
  public:
    static void registerType(TypeRegistry& reg);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the canvas groups above an object (and the object's own) add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // One more (enabled) group's share: its alpha multiplies, its flags can only take away.
    void add(const CanvasGroup& group);
    bool operator==(const GroupState&) const = default;
};
class SceneObject;
// Walks from `object` up to its canvas.
GroupState groupStateOf(const SceneObject& object);
// Same, with the object's own canvas groups already looked up (in component order).
GroupState groupStateOf(const SceneObject& object, const std::vector<CanvasGroup*>& ownGroups);

}  // namespace mischief
