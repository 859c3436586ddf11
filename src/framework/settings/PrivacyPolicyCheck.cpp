// privacy dialog check.
#include "framework/settings/PrivacyPolicyCheck.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/settings/DialogueCheck.h"

namespace mischief {

// Checks a static flag of the ad facade on every update and passes it by reference to the shared
// helper, which clears it and creates the dialog from the template. Further updates do nothing
// until the flag is raised again.
void PrivacyPolicyCheck::registerType(TypeRegistry& reg) {
    reg.type<PrivacyPolicyCheck>("PrivacyPolicyCheck")
        .field("PrivacyDialogue", &PrivacyPolicyCheck::PrivacyDialogue)
        .field("PrivacyDialogueInstance", &PrivacyPolicyCheck::PrivacyDialogueInstance);
}

void PrivacyPolicyCheck::update() {
    showDialogueOnFlag(engine(), AdInitializer::WillShowPrivacyDialogue, PrivacyDialogue,
                       PrivacyDialogueInstance, "PrivacyPolicyCheck");
}

}  // namespace mischief
