// information dialog check.
#include "framework/settings/InformationDialogueCheck.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/settings/DialogueCheck.h"

namespace mischief {

// Polls a static flag of the ad facade on every update and lets the shared helper open the dialog
// when it is set. The helper clears the flag, so one request opens one dialog, and the instance
// field then refers to the newest one.
void InformationDialogueCheck::registerType(TypeRegistry& reg) {
    reg.type<InformationDialogueCheck>("InformationDialogueCheck")
        .field("InformationDialogue", &InformationDialogueCheck::InformationDialogue)
        .field("InformationDialogueInstance", &InformationDialogueCheck::InformationDialogueInstance);
}

void InformationDialogueCheck::update() {
    showDialogueOnFlag(engine(), AdInitializer::WillShowInformationDialogue, InformationDialogue,
                       InformationDialogueInstance, "InformationDialogueCheck");
}

}  // namespace mischief
