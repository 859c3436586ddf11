// What the three dialog checks share: when the ad facade's flag for a dialog is set, clear it and
// put the dialog template into the scene. A flag set while the menu is open thus shows the dialog
// once.
#pragma once

#include "core/Object.h"

namespace mischief {

class Engine;
class SceneObject;

// Returns whether the dialog was opened.
bool showDialogueOnFlag(Engine& engine, bool& flag, const Ref<SceneObject>& dialogueTemplate,
                        Ref<SceneObject>& instance, const char* owner);

}  // namespace mischief
