// Privacy dialog.
#include "framework/settings/PrivacyPolicyHandler.h"

#include "core/Engine.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "platform/ui/Text.h"

namespace mischief {

// Shows the ad facade's privacy text, taken once at awake, so it must be set before the dialog is
// created. Both buttons end in Done, which sets the time scale to 1 and destroys the dialog's
// object.
void PrivacyPolicyHandler::registerType(TypeRegistry& reg) {
    reg.type<PrivacyPolicyHandler>("PrivacyPolicyHandler")
        .field("Text", &PrivacyPolicyHandler::Text)
        .method("Done", &PrivacyPolicyHandler::Done)
        .method("PrivacyButtonPress", &PrivacyPolicyHandler::PrivacyButtonPress);
}

void PrivacyPolicyHandler::awake() {
    if (Text) Text->setText(AdInitializer::PrivacyDialogueText);
}

void PrivacyPolicyHandler::Done() {
    time().setTimeScale(1);
    engine().destroy(object());
}

void PrivacyPolicyHandler::PrivacyButtonPress() {
    // Goes first because Done gives up this object.
    AdInitializer::PrivacyPolicyButtonPress();
    Done();
}

}  // namespace mischief
