// One step of a tutorial: the help shown after a delay, the control it teaches (shown with it) and
// what to show once the game reports the step done.
#pragma once

#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

struct TutorialHelp {
    Ref<SceneObject> HelpGO;          // the step's help (picture or text); required
    Ref<SceneObject> ControlGO;       // optional: the control the step teaches
    Ref<SceneObject> GoOnCompletion;  // optional: shown when the step is completed
    float Delay = 0;                  // seconds between scheduling the step and showing its help

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
