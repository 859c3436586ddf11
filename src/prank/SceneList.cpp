// Index access to scene lists with a logged fault instead of a crash.
#include "prank/SceneList.h"

#include <string>

#include "core/Component.h"
#include "core/Log.h"
#include "core/SceneObject.h"

namespace mischief {

SceneObject* listAt(const std::vector<Ref<SceneObject>>& list, size_t index, std::string_view listName,
                    const Component& owner) {
    // The index is unsigned, so a negative int passed by a caller wraps to a huge value and ends
    // up here too. Index 4 in a list of four elements is the first one refused.
    if (index >= list.size()) {
        Log::warning(std::string(owner.typeName()) + " on '" + owner.object().path() +
                     "': " + std::string(listName) + " has no element " + std::to_string(index) +
                     " (it holds " + std::to_string(list.size()) + ")");
        return nullptr;
    }
    // An empty element gives null without a log line, so the result alone does not tell a caller
    // whether the element was empty or missing.
    return list[index].get();
}

void setListActive(const std::vector<Ref<SceneObject>>& list, size_t index, bool active,
                   std::string_view listName, const Component& owner) {
    if (SceneObject* o = listAt(list, index, listName, owner)) o->setActive(active);
}

}  // namespace mischief
