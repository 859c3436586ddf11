// Showing and hiding by index in the fixed-meaning object lists of prank scene data. An empty
// element is allowed and skipped; a list too short for the index is a scene fault that is logged,
// never a crash.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/Object.h"

namespace mischief {

class Component;
class SceneObject;

// `listName` and `owner` name the list in the warning.
void setListActive(const std::vector<Ref<SceneObject>>& list, size_t index, bool active,
                   std::string_view listName, const Component& owner);
// The element, or null when it is empty or missing (missing is logged as above).
SceneObject* listAt(const std::vector<Ref<SceneObject>>& list, size_t index, std::string_view listName,
                    const Component& owner);

}  // namespace mischief
