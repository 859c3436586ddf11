// The rating prompt's triggers, one instance for the whole run (it survives scene loads; later
// copies remove themselves). On each launch it counts hours on its day clock and launches, and it
// counts the game events it lists (level complete, failed, ... as the ad facade reports them); when
// a trigger holds it opens the rating dialog and tells it which trigger fired. Once the player has
// rated, or said no for good, no trigger opens the dialog again.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "framework/rating/RateEvent.h"
#include "framework/rating/RatingDialogueType.h"

namespace mischief {

class Preferences;
class SceneObject;
class TypeRegistry;

class RatingSystem : public Component {
  public:
    int OnLaunchDayLimit = 4;         // hours on the day clock before the first time-based prompt
    int OnLaunchDayReminder = 6;      // hours before a time-based prompt after "remind me later"
    int OnLaunchLaunchLimit = 6;      // launches before the first launch-based prompt
    int OnLaunchLaunchReminder = 12;  // launches before a launch-based prompt after "remind me later"
    ConditionType LaunchConditionType = ConditionType::OR;
    std::vector<RateEvent> RatingEvents;
    float HoursSinceLastLaunch = 0;
    float HoursSinceDayBasedRatingStarted = 0;
    int LaunchCount = 0;  // copy of "LaunchedCount"
    static inline Ref<RatingSystem> Instance;
    Ref<SceneObject> RatingDialogueTemplate;
    Ref<SceneObject> RatingDialogueInstance;  // the dialog shown last

    void awake() override;
    void start() override;
    void onDestroy() override;

    void EventDidOccur(std::string eventName);
    void ShowRatingUnconditionaly();
    RatingDialogueType TestLaunchConditions();
    void ResetDayBasedRatingTimeStart();
    void ResetLaunchCount();
    void StartDayBasedRatingRemindMeLatter();
    void StopDayBasedRatingRemindMeLatter();
    void StopDayBasedRatingRemindMeLatterAndReset();
    void StartLaunchCountRemindMeLatter();
    void StopLaunchCountRemindMeLatter();
    void StopLaunchCountRemindMeLatterAndReset();
    void ResetEventWithEventName(std::string eventName);

    // The player rated or declined for good ("RatingSystemDisabled" is 1): nothing asks again,
    // the main menu's rate-us dialog included.
    static bool playerAnswered(const Preferences& prefs);
    // A rating dialog of this system is on screen.
    static bool dialogueOpen();
    // Forgets the instance (a new run in the same process: tests).
    static void resetClassState();

    static void registerType(TypeRegistry& reg);

  private:
    void showDialogue(RatingDialogueType type);
    bool duplicate_ = false;
};

}  // namespace mischief
