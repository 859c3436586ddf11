/*
 * Runs calls set up as data, looking up target, component and method only when each entry's turn
 * comes, so an entry sees what earlier ones changed.
 */
#include "core/ActionList.h"

#include "core/Component.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void ActionList::invoke() const {
    // Copy: an entry may change or destroy the list's owner.
    const std::vector<ActionEntry> entries = entries_;
    // Entries added during the run wait for the next invoke.
    for (const ActionEntry& e : entries) {
        SceneObject* target = e.target.get();
        if (!target) {
            Log::warning("Action " + e.component + "." + e.method + " skipped: its target is gone.");
            continue;
        }
        // This name means the object itself, so it must be caught before the component lookup.
        if (e.component == "SceneObject") {
            if (e.method == "SetActive" || e.method == "setActive")
                target->setActive(detail::argToBool(e.arg));
            else
                Log::warning("Action SceneObject." + e.method + " is unknown.");
            continue;
        }
        Component* c = target->getComponent(e.component);
        // A missing component and a refused call share this warning.
        if (!c || !c->callMethod(e.method, e.arg))
            Log::warning("Action " + e.component + "." + e.method + " on " + target->path() +
                         " skipped: no such method.");
    }
}

}  // namespace mischief
