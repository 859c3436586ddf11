// Rating dialog buttons.
#include "framework/rating/RatingDialogueHandler.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/PrefKeys.h"
#include "framework/rating/RatingSystem.h"

namespace mischief {

// Slows the game while the dialog exists and turns each button into stored preferences and
// reminder calls on RatingSystem. Rate and not-now set RatingSystemDisabled to 1, while
// remind-me-later leaves it alone and starts reminders instead. Type decides which reminders are
// touched, so it has to be set before a button is pressed. All three buttons close the dialog
// through DoneRating().
void RatingDialogueHandler::registerType(TypeRegistry& reg) {
    reg.type<RatingDialogueHandler>("RatingDialogueHandler")
        .field("Type", &RatingDialogueHandler::Type)
        .method("RateButtonPressed", &RatingDialogueHandler::RateButtonPressed)
        .method("NotNowButtonPressed", &RatingDialogueHandler::NotNowButtonPressed)
        .method("RemindMeLatterButtonPressed", &RatingDialogueHandler::RemindMeLatterButtonPressed)
        .method("DoneRating", &RatingDialogueHandler::DoneRating);
}

void RatingDialogueHandler::awake() {
    time().setTimeScale(kDialogueTimeScale);
}

// Restores normal speed even when the dialog goes away without a button press; after DoneRating()
// this merely repeats the same value.
void RatingDialogueHandler::onDestroy() {
    Log::info("Script was destroyed");
    time().setTimeScale(1);
}

// An event-based dialog clears neither flag; both callers set the disabled preference, which stops
// the triggers anyway.
void RatingDialogueHandler::stopReminderOfType() {
    RatingSystem* r = RatingSystem::Instance.get();
    if (!r) return;
    if (Type == RatingDialogueType::DayBased) r->StopDayBasedRatingRemindMeLatter();
    if (Type == RatingDialogueType::LaunchCountBased) r->StopLaunchCountRemindMeLatter();
}

void RatingDialogueHandler::RateButtonPressed() {
    AdInitializer::RateUsButtonPress();
    // Type is still read after this call, so the order relies on destroy() leaving the component
    // alive until the handler returns.
    DoneRating();
    stopReminderOfType();
    prefs().setInt(PrefKeys::RatingSystemDisabled, 1);
}

void RatingDialogueHandler::NotNowButtonPressed() {
    DoneRating();
    stopReminderOfType();
    // "No thanks" is the player's final answer: asking again would only annoy.
    prefs().setInt(PrefKeys::RatingSystemDisabled, 1);
}

void RatingDialogueHandler::RemindMeLatterButtonPressed() {
    if (RatingSystem* r = RatingSystem::Instance.get()) {
        // An event-based dialog belongs to neither launch trigger, so it postpones both: the day
        // clock and the launch count each restart.
        if (Type == RatingDialogueType::DayBased || Type == RatingDialogueType::EventBaseds)
            r->StartDayBasedRatingRemindMeLatter();
        if (Type == RatingDialogueType::LaunchCountBased || Type == RatingDialogueType::EventBaseds)
            r->StartLaunchCountRemindMeLatter();
    }
    DoneRating();
}

void RatingDialogueHandler::DoneRating() {
    time().setTimeScale(1);
    engine().destroy(object());
}

}  // namespace mischief
