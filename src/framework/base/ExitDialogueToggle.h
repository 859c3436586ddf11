// The back key's exit dialog toggle shared by the main menu and gameplay back handlers: closes the
// open dialog (time scale back to 1) or opens one from the template.
#pragma once

#include "core/Object.h"

namespace mischief {

class Engine;
class SceneObject;

// Open while the instance exists and is not being removed (its own "no" button removes it).
bool isExitDialogueOpen(const Ref<SceneObject>& instance);
void openExitDialogue(Engine& engine, const Ref<SceneObject>& dialogueTemplate, Ref<SceneObject>& instance);
void toggleExitDialogue(Engine& engine, const Ref<SceneObject>& dialogueTemplate, Ref<SceneObject>& instance);

}  // namespace mischief
