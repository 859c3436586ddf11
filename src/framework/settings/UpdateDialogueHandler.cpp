// Update dialog.
#include "framework/settings/UpdateDialogueHandler.h"

#include "core/Engine.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "platform/ui/Text.h"

namespace mischief {

// Runs an update dialog from its appearance to its removal: the text is taken from the ad facade
// once on awake, and each button ends in Done, which closes the dialog.
void UpdateDialogueHandler::registerType(TypeRegistry& reg) {
    reg.type<UpdateDialogueHandler>("UpdateDialogueHandler")
        .field("UpdateText", &UpdateDialogueHandler::UpdateText)
        .method("Done", &UpdateDialogueHandler::Done)
        .method("NotNowButtonPressed", &UpdateDialogueHandler::NotNowButtonPressed)
        .method("UpdateButtonPress", &UpdateDialogueHandler::UpdateButtonPress);
}

void UpdateDialogueHandler::awake() {
    if (UpdateText) UpdateText->setText(AdInitializer::UpdateDialogueText);
}

void UpdateDialogueHandler::Done() {
    // Closing also puts game time back to normal speed, whatever the scale was before.
    time().setTimeScale(1);
    engine().destroy(object());
}

void UpdateDialogueHandler::NotNowButtonPressed() {
    Done();
}

void UpdateDialogueHandler::UpdateButtonPress() {
    AdInitializer::RateUsButtonPress();
    // Done comes last because it destroys the object this component sits on.
    Done();
}

}  // namespace mischief
