// Picks the loading screen's animated icon.
#include "framework/flow/LoadingAnimationSelector.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

// Rescans the component's direct children on each update, so a changed tag, child order or
// LoadedAnimationIndex takes effect without any further call.
void LoadingAnimationSelector::registerType(TypeRegistry& reg) {
    reg.type<LoadingAnimationSelector>("LoadingAnimationSelector")
        .field("names", &LoadingAnimationSelector::names)
        .field("LoadedAnimationIndex", &LoadingAnimationSelector::LoadedAnimationIndex);
}

void LoadingAnimationSelector::update() {
    names.clear();
    // Counts tagged children only: with an untagged child between two tagged ones, index 1 picks
    // the second tagged one. An index outside the range hides them all.
    int position = 0;
    for (Transform* child : transform().children()) {
        SceneObject& o = child->object();
        if (!o.compareTag("AnimatedIcon")) continue;
        names.push_back(o.name());
        o.setActive(position == LoadedAnimationIndex);
        ++position;
    }
    if (names.size() > 1) Log::error("Havent Finalized Loading Screen Animation Yet !!");
}

}  // namespace mischief
