// The rating dialog: rate now (opens the store page; never asked again), remind me later (the
// trigger that fired waits for its longer reminder limit), no thanks (never asked again). While
// open, play runs at a tenth of its speed.
#pragma once

#include "core/Component.h"
#include "framework/rating/RatingDialogueType.h"

namespace mischief {

class TypeRegistry;

class RatingDialogueHandler : public Component {
  public:
    RatingDialogueType Type = RatingDialogueType::None;  // the trigger that opened the dialog

    static constexpr float kDialogueTimeScale = 0.1f;

    void awake() override;
    void onDestroy() override;

    void RateButtonPressed();
    void NotNowButtonPressed();
    void RemindMeLatterButtonPressed();
    void DoneRating();

    static void registerType(TypeRegistry& reg);

  private:
    void stopReminderOfType();
};

}  // namespace mischief
