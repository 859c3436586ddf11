// Rating prompt triggers and remind-me-later bookkeeping.
#include "framework/rating/RatingSystem.h"

#include <cstdio>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/LocalClock.h"
#include "framework/base/PrefKeys.h"
#include "framework/rating/RatingDialogueHandler.h"

namespace mischief {

namespace {

// Keeps hours, launches and game events in the preferences and opens a rating dialog when a limit
// is reached. awake() claims the single Instance, start() brings the counters up to date for this
// launch and tests them, and EventDidOccur() handles events as they are reported. Both paths go
// through showDialogue(), which refuses when the player has answered or a dialog is open. The
// dialog's buttons call back into the Start and Stop reminder methods, whose flags choose the
// limits used at the next launch.
const char* dialogueTypeName(RatingDialogueType t) {
    switch (t) {
        case RatingDialogueType::None:
            return "None";
        case RatingDialogueType::DayBased:
            return "DayBased";
        case RatingDialogueType::LaunchCountBased:
            return "LaunchCountBased";
        case RatingDialogueType::EventBaseds:
            return "EventBaseds";
    }
    // Reached only for a value outside the enumerators, since the switch has no default.
    return "None";
}

// Two decimals, so 3.5 becomes "3.50"; snprintf cuts longer text to fit buf and does not write
// past it.
std::string hoursText(float h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", h);
    return buf;
}

// Hours from a stored date-time to now; a missing or unreadable date counts as now.
float hoursSince(const std::string& stored) {
    const auto at = LocalClock::parse(stored);
    // The 0 for an unreadable date keeps the day trigger quiet under the default limit of 4 hours.
    return at ? static_cast<float>(LocalClock::hoursBetween(*at, LocalClock::now())) : 0.f;
}

}  // namespace

void RatingSystem::registerType(TypeRegistry& reg) {
    reg.enumeration<RatingDialogueType>("RatingDialogueType",
                                        {{"None", RatingDialogueType::None},
                                         {"DayBased", RatingDialogueType::DayBased},
                                         {"LaunchCountBased", RatingDialogueType::LaunchCountBased},
                                         {"EventBaseds", RatingDialogueType::EventBaseds}});
    reg.enumeration<ConditionType>("ConditionType", {{"AND", ConditionType::AND}, {"OR", ConditionType::OR}});
    RateEvent::registerType(reg);
    reg.type<RatingSystem>("RatingSystem")
        .classState(&RatingSystem::resetClassState)
        .field("OnLaunchDayLimit", &RatingSystem::OnLaunchDayLimit)
        .field("OnLaunchDayReminder", &RatingSystem::OnLaunchDayReminder)
        .field("OnLaunchLaunchLimit", &RatingSystem::OnLaunchLaunchLimit)
        .field("OnLaunchLaunchReminder", &RatingSystem::OnLaunchLaunchReminder)
        .field("LaunchConditionType", &RatingSystem::LaunchConditionType)
        .field("RatingEvents", &RatingSystem::RatingEvents)
        .field("HoursSinceLastLaunch", &RatingSystem::HoursSinceLastLaunch)
        .field("HoursSinceDayBasedRatingStarted", &RatingSystem::HoursSinceDayBasedRatingStarted)
        .field("LaunchCount", &RatingSystem::LaunchCount)
        .field("RatingDialogueTemplate", &RatingSystem::RatingDialogueTemplate)
        .field("RatingDialogueInstance", &RatingSystem::RatingDialogueInstance)
        .method("EventDidOccur", &RatingSystem::EventDidOccur)
        .method("ShowRatingUnconditionaly", &RatingSystem::ShowRatingUnconditionaly)
        .method("TestLaunchConditions", &RatingSystem::TestLaunchConditions)
        .method("ResetDayBasedRatingTimeStart", &RatingSystem::ResetDayBasedRatingTimeStart)
        .method("ResetLaunchCount", &RatingSystem::ResetLaunchCount)
        .method("StartDayBasedRatingRemindMeLatter", &RatingSystem::StartDayBasedRatingRemindMeLatter)
        .method("StopDayBasedRatingRemindMeLatter", &RatingSystem::StopDayBasedRatingRemindMeLatter)
        .method("StopDayBasedRatingRemindMeLatterAndReset",
                &RatingSystem::StopDayBasedRatingRemindMeLatterAndReset)
        .method("StartLaunchCountRemindMeLatter", &RatingSystem::StartLaunchCountRemindMeLatter)
        .method("StopLaunchCountRemindMeLatter", &RatingSystem::StopLaunchCountRemindMeLatter)
        .method("StopLaunchCountRemindMeLatterAndReset", &RatingSystem::StopLaunchCountRemindMeLatterAndReset)
        .method("ResetEventWithEventName", &RatingSystem::ResetEventWithEventName);
}

// Any stored value other than 1 counts as not yet answered.
bool RatingSystem::playerAnswered(const Preferences& prefs) {
    return prefs.getInt(PrefKeys::RatingSystemDisabled) == 1;
}

// Nothing here resets the reference when a dialog closes, so isDestroyed() is what tells a closed
// dialog from an open one.
bool RatingSystem::dialogueOpen() {
    RatingSystem* r = Instance.get();
    return r && r->RatingDialogueInstance && !r->RatingDialogueInstance->isDestroyed();
}

void RatingSystem::resetClassState() {
    Instance = nullptr;
}

void RatingSystem::awake() {
    if (Instance && Instance.get() != this) {
        // Set before destroy() so that start() and onDestroy() of this copy do nothing; otherwise
        // one launch could be counted twice.
        duplicate_ = true;
        Log::info("Destroying " + object().name());
        engine().destroy(object());
        return;
    }
    Log::info("Rating System Created");
    // Detached from its parent first, so that the parent's removal at a scene change does not take
    // this object along.
    if (object().transform().parent()) object().transform().setParent(nullptr);
    Instance = this;
    engine().dontDestroyOnLoad(object());
    // The ad facade reports the rating event of each advertising moment; purchases report theirs.
    AdInitializer::RatingEventListener = [](const std::string& name) {
        // Looks up Instance at call time and does not capture this, so an event arriving after the
        // system is gone is ignored.
        if (RatingSystem* r = Instance.get()) r->EventDidOccur(name);
    };
}

void RatingSystem::onDestroy() {
    // Only the owner may clear the shared instance and listener; a departing duplicate would
    // otherwise cut off the surviving system.
    if (duplicate_ || Instance.get() != this) return;
    Instance = nullptr;
    AdInitializer::RatingEventListener = nullptr;
}

void RatingSystem::start() {
    if (duplicate_) return;
    Preferences& p = prefs();
    const std::string now = LocalClock::nowText();
    const std::string lastLaunch = p.getString(PrefKeys::LastLaunchTime);
    const std::string dayStart = p.getString(PrefKeys::DayBasedRatingTimeStart);
    Log::info("Last Saved Time" + lastLaunch);
    // No stored launch time marks the first run: the day clock starts now and the hour fields keep
    // their initial values.
    if (lastLaunch.empty()) {
        Log::info("Game Is Launching For The First Time");
        p.setString(PrefKeys::DayBasedRatingTimeStart, now);
    } else {
        HoursSinceLastLaunch = hoursSince(lastLaunch);
        HoursSinceDayBasedRatingStarted = hoursSince(dayStart);
    }
    Log::info("Hours Since Last Launch " + hoursText(HoursSinceLastLaunch));
    Log::info("Hours Since Day Based Rating Started " + hoursText(HoursSinceDayBasedRatingStarted));
    // Counted before the test, because TestLaunchConditions() compares LaunchCount and may set the
    // stored count back to 0. The field then still holds the number that fired, and the next
    // launch starts again from 1.
    p.setInt(PrefKeys::LaunchedCount, p.getInt(PrefKeys::LaunchedCount) + 1);
    LaunchCount = p.getInt(PrefKeys::LaunchedCount);

    const RatingDialogueType r = TestLaunchConditions();
    if (r != RatingDialogueType::None) {
        Log::info("Launch Conditions passed");
        showDialogue(r);
    }
    // Stored whether or not a dialog opened; its presence is what ends the first-run case next
    // time.
    p.setString(PrefKeys::LastLaunchTime, now);
}

RatingDialogueType RatingSystem::TestLaunchConditions() {
    Preferences& p = prefs();
    const float hours = HoursSinceDayBasedRatingStarted;
    const int dayReminder = p.getInt(PrefKeys::DayBasedRatingRemindMeLatterStarted);
    const int launchReminder = p.getInt(PrefKeys::LaunchCountRemindMeLatterStarted);
    // The reminder flag picks the limit: 0 uses the first one, 1 the longer one. With the
    // defaults, 5 hours is enough at flag 0 (4 <= 5) but not at flag 1 (6 > 5).
    const bool day =
        (dayReminder == 0 && OnLaunchDayLimit <= hours) || (dayReminder == 1 && OnLaunchDayReminder <= hours);
    // Same scheme for launches: by default the count must reach 6 at flag 0 and 12 at flag 1.
    const bool launch = (launchReminder == 0 && OnLaunchLaunchLimit <= LaunchCount) ||
                        (launchReminder == 1 && OnLaunchLaunchReminder <= LaunchCount);
    // Under AND, one trigger alone changes nothing: 5 hours with 3 launches leaves both measures
    // running until the launches catch up.
    const bool due = LaunchConditionType == ConditionType::AND ? day && launch : day || launch;
    RatingDialogueType r = RatingDialogueType::None;
    if (due) {
        // Each trigger that holds restarts its own measure, even if showDialogue() later declines
        // to open anything. When both hold, both restart, but the launch check runs second and its
        // type is the one returned.
        if (day) {
            ResetDayBasedRatingTimeStart();
            r = RatingDialogueType::DayBased;
        }
        if (launch) {
            ResetLaunchCount();
            r = RatingDialogueType::LaunchCountBased;
        }
    }
    Log::info(std::string("Testing Launch Conditions") + dialogueTypeName(r));
    return r;
}

void RatingSystem::EventDidOccur(std::string eventName) {
    Preferences& p = prefs();
    for (const RateEvent& e : RatingEvents) {
        // The loop goes on after a match, so entries with the same name share one stored counter
        // and each adds 1 to it.
        if (e.RateEventName != eventName) continue;
        const int count = p.getInt(e.RateEventName) + 1;
        p.setInt(e.RateEventName, count);
        Log::info("Event " + e.RateEventName + " count " + std::to_string(count) + " of " +
                  std::to_string(e.RateEventLimit));
        // With a limit of 3, the counts 1 and 2 pass by and the third occurrence fires. A limit of
        // 1 or less fires on every occurrence, as count is at least 1 here.
        if (count >= e.RateEventLimit) {
            // Restarted before the answer is checked, so the count begins again even when no
            // dialog follows.
            p.setInt(e.RateEventName, 0);
            Log::info("Showing Event Based Rating Dialogue");
            if (!playerAnswered(p)) {
                Log::info("Showing Event Based Rating");
                showDialogue(RatingDialogueType::EventBaseds);
            }
        }
    }
}

// Skips the answered and already-open checks, which showDialogue() makes for the triggers. A
// direct caller gets a dialog whose Type is whatever the template carries.
void RatingSystem::ShowRatingUnconditionaly() {
    Log::info("Showing Rating ");
    if (!RatingDialogueTemplate) {
        Log::warning("RatingSystem on " + object().path() + " has no RatingDialogueTemplate");
        return;
    }
    RatingDialogueInstance = &engine().instantiate(*RatingDialogueTemplate);
}

void RatingSystem::showDialogue(RatingDialogueType type) {
    // Asking someone who already rated, or said no for good, is what players hate most.
    if (playerAnswered(prefs())) {
        Log::info("Rating System Disabled: the player has answered");
        return;
    }
    if (dialogueOpen()) return;  // one question at a time
    ShowRatingUnconditionaly();
    // Without a template no dialog was made, hence the check. The buttons read Type later to
    // choose which reminders to start or stop.
    if (RatingDialogueInstance)
        if (auto* h = RatingDialogueInstance->getComponent<RatingDialogueHandler>()) h->Type = type;
}

// Changes only the stored start; HoursSinceDayBasedRatingStarted keeps this launch's value until
// start() runs again.
void RatingSystem::ResetDayBasedRatingTimeStart() {
    prefs().setString(PrefKeys::DayBasedRatingTimeStart, LocalClock::nowText());
}

// LaunchCount likewise keeps this launch's number; only the stored count drops to 0.
void RatingSystem::ResetLaunchCount() {
    prefs().setInt(PrefKeys::LaunchedCount, 0);
}

// Restarting the clock makes the longer limit run from this moment, so by default the next
// time-based prompt needs 6 more hours.
void RatingSystem::StartDayBasedRatingRemindMeLatter() {
    ResetDayBasedRatingTimeStart();
    prefs().setInt(PrefKeys::DayBasedRatingRemindMeLatterStarted, 1);
}

// Returns to the first limit while the clock runs on, so hours already passed still count.
void RatingSystem::StopDayBasedRatingRemindMeLatter() {
    prefs().setInt(PrefKeys::DayBasedRatingRemindMeLatterStarted, 0);
}

void RatingSystem::StopDayBasedRatingRemindMeLatterAndReset() {
    ResetDayBasedRatingTimeStart();
    prefs().setInt(PrefKeys::DayBasedRatingRemindMeLatterStarted, 0);
}

// From 0 and with the default reminder of 12, the twelfth launch after this one meets the limit.
void RatingSystem::StartLaunchCountRemindMeLatter() {
    ResetLaunchCount();
    prefs().setInt(PrefKeys::LaunchCountRemindMeLatterStarted, 1);
}

// Leaves the stored launches in place; they are measured against the first limit from now on.
void RatingSystem::StopLaunchCountRemindMeLatter() {
    prefs().setInt(PrefKeys::LaunchCountRemindMeLatterStarted, 0);
}

void RatingSystem::StopLaunchCountRemindMeLatterAndReset() {
    ResetLaunchCount();
    prefs().setInt(PrefKeys::LaunchCountRemindMeLatterStarted, 0);
}

// The event name is itself the preference key, so 0 is written under whatever name is passed,
// listed in RatingEvents or not.
void RatingSystem::ResetEventWithEventName(std::string eventName) {
    prefs().setInt(eventName, 0);
}

}  // namespace mischief
