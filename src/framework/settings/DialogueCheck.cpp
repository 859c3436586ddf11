// Dialog on flag.
#include "framework/settings/DialogueCheck.h"

#include <string>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"

namespace mischief {

// Turns a raised flag into one dialog instance. `instance` is written only on success and
// otherwise keeps its old value.
bool showDialogueOnFlag(Engine& engine, bool& flag, const Ref<SceneObject>& dialogueTemplate,
                        Ref<SceneObject>& instance, const char* owner) {
    if (!flag) return false;
    // Cleared before the template check, so a missing template costs one warning per request, not
    // one per call.
    flag = false;
    if (!dialogueTemplate) {
        Log::warning(std::string(owner) + " has no dialog template; the dialog is not shown");
        return false;
    }
    instance = &engine.instantiate(*dialogueTemplate);
    return true;
}

}  // namespace mischief
