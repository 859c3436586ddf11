// Information dialog.
#include "framework/settings/InformationDialogueHandler.h"

#include "core/Engine.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "platform/ui/Text.h"

namespace mischief {

// Fills a new dialog with the ad facade's static texts and, once dismissed, restores the time
// scale and removes the dialog.
void InformationDialogueHandler::registerType(TypeRegistry& reg) {
    reg.type<InformationDialogueHandler>("InformationDialogueHandler")
        .field("Text", &InformationDialogueHandler::Text)
        .field("Heading", &InformationDialogueHandler::Heading)
        .method("DoneInformation", &InformationDialogueHandler::DoneInformation);
}

void InformationDialogueHandler::awake() {
    // Read once, at awake: the facade's texts must be set before the dialog is instantiated.
    if (Text) Text->setText(AdInitializer::InformationDialogueText);
    if (Heading) Heading->setText(AdInitializer::InformationDialogueHeading);
}

void InformationDialogueHandler::DoneInformation() {
    // Sets normal speed outright, whatever the scale was before the dialog.
    time().setTimeScale(1);
    engine().destroy(object());
}

}  // namespace mischief
