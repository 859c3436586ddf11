// update dialog check.
#include "framework/settings/UpdateDialogueShowTest.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/settings/DialogueCheck.h"

namespace mischief {

// Hands the facade's flag, the dialog template and the current instance to the shared
// showDialogueOnFlag helper every frame, so the decision to show a dialog is made there; the name
// passed last is this component's own.
void UpdateDialogueShowTest::registerType(TypeRegistry& reg) {
    reg.type<UpdateDialogueShowTest>("UpdateDialogueShowTest")
        .field("UpdateDialogue", &UpdateDialogueShowTest::UpdateDialogue)
        .field("UpdateDialogueInstance", &UpdateDialogueShowTest::UpdateDialogueInstance);
}

void UpdateDialogueShowTest::update() {
    showDialogueOnFlag(engine(), AdInitializer::WillShowUpdateDialogueOnMainMenu, UpdateDialogue,
                       UpdateDialogueInstance, "UpdateDialogueShowTest");
}

}  // namespace mischief
