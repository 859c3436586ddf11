// The back key's exit dialog toggle shared by the main menu and gameplay back handlers: closes the
// open dialog or opens one from the template. Closing gives back the time scale the dialog found, so
// a dialog over a pause or a result screen leaves the game paused behind it.
#pragma once

#include "core/Object.h"

namespace mischief {

class Engine;
class SceneObject;

// Open while the instance exists and is not being removed (its own "no" button removes it).
bool isExitDialogueOpen(const Ref<SceneObject>& instance);
// `foundTimeScale` receives the time scale in force before the dialog opened.
void openExitDialogue(Engine& engine, const Ref<SceneObject>& dialogueTemplate, Ref<SceneObject>& instance,
                      float& foundTimeScale);
void toggleExitDialogue(Engine& engine, const Ref<SceneObject>& dialogueTemplate, Ref<SceneObject>& instance,
                        float& foundTimeScale);

}  // namespace mischief
