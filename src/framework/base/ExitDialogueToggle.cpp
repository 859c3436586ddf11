// Exit dialog open / close on the back key.
#include "framework/base/ExitDialogueToggle.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"

namespace mischief {

// Opens and closes an exit dialog whose state belongs to the caller: the instance reference and
// the time scale found on opening. Both must be the same variables on each call, since closing
// reads what opening stored. A dialog already marked destroyed counts as closed, so the next
// toggle opens a new one.
bool isExitDialogueOpen(const Ref<SceneObject>& instance) {
    return instance && !instance->isDestroyed();
}

void openExitDialogue(Engine& engine, const Ref<SceneObject>& dialogueTemplate, Ref<SceneObject>& instance,
                      float& foundTimeScale) {
    Log::info("Instantiating Exit Dialogue");
    if (!dialogueTemplate) {
        Log::warning("No exit dialogue template is set; the back key does nothing here");
        return;
    }
    // Read before the dialog is created, so that a change of time scale made by the dialog itself
    // is not recorded.
    foundTimeScale = engine.time().timeScale();
    instance = &engine.instantiate(*dialogueTemplate);
}

void toggleExitDialogue(Engine& engine, const Ref<SceneObject>& dialogueTemplate, Ref<SceneObject>& instance,
                        float& foundTimeScale) {
    Log::info("Escape Button Pressed");
    if (isExitDialogueOpen(instance)) {
        // Over a paused game the stored scale is 0, so closing puts back 0 and the pause holds.
        engine.time().setTimeScale(foundTimeScale);
        engine.destroy(*instance);
        Log::info("Destroy Exit Dialogue");
        return;
    }
    openExitDialogue(engine, dialogueTemplate, instance, foundTimeScale);
}

}  // namespace mischief
