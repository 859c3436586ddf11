// Daily reward check on the main menu.
#include "framework/rewards/DailyRewardsHandler.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/LocalClock.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROGameplaySettings.h"

namespace mischief {

// Decides whether the main menu opens the reward dialog, and prepares the stored index the dialog
// works from. start compares the last claim time with the settings' wait, writes
// DailyRewardToShowNow and then creates the dialog from its template. A flag shared through
// AdInitializer makes later starts return before they touch the preferences.
void DailyRewardsHandler::registerType(TypeRegistry& reg) {
    reg.type<DailyRewardsHandler>("DailyRewardsHandler")
        .field("DailyRewardDialogueTemplate", &DailyRewardsHandler::DailyRewardDialogueTemplate)
        .field("DailyRewardDialogueInstance", &DailyRewardsHandler::DailyRewardDialogueInstance)
        .field("NextDailyRewardToShowIndex", &DailyRewardsHandler::NextDailyRewardToShowIndex)
        .field("HoursToCheckBeforeNextReward", &DailyRewardsHandler::HoursToCheckBeforeNextReward)
        .method("ShowDailyRewardScreen", &DailyRewardsHandler::ShowDailyRewardScreen);
}

void DailyRewardsHandler::start() {
    VAROGameplaySettings& settings = VAROGameplaySettings::Instance();
    if (!settings.getDailyRewardsAllowed()) {
        engine().destroy(object());
        return;
    }
    if (AdInitializer::DailyRewardCheck) return;

    Preferences& p = prefs();
    HoursToCheckBeforeNextReward = settings.getHoursToCheckBeforeNextReward();
    // `show` opens the dialog, `due` makes a day claimable. The always-show setting raises only
    // the first, so the dialog can open with just the countdown.
    bool show = settings.getAlwaysShowDailyRewardOnStart();
    if (show) Log::info("Show DailyReward Dialogue");
    bool due = false;
    const std::string last = p.getString(PrefKeys::LastSavedTime);
    if (last.empty()) {
        Log::info("Show DailyReward Dialogue 2");
        // Without a stored claim time the cycle begins at its first day.
        p.setInt(PrefKeys::NextDailyRewardToShowIndex, 0);
        show = due = true;
    } else {
        // A date that cannot be read counts as long ago: the player gets the reward, not a lock-out.
        const auto at = LocalClock::parse(last);
        const double hours = at ? LocalClock::hoursBetween(*at, LocalClock::now()) : 1e9;
        // The wait must be exceeded: with 24 hours set, exactly 24 is not yet due and 24.5 is.
        if (hours > HoursToCheckBeforeNextReward) {
            Log::info("Show DailyReward Dialogue 3");
            show = due = true;
        }
    }
    // Clears a day left from an earlier run. Both writes must come before ShowDailyRewardScreen,
    // since the dialog reads this index when it starts.
    p.setInt(PrefKeys::DailyRewardToShowNow, -1);
    if (due) p.setInt(PrefKeys::DailyRewardToShowNow, p.getInt(PrefKeys::NextDailyRewardToShowIndex));
    if (show) {
        Log::info("Showing Daily Reward");
        ShowDailyRewardScreen();
    }
    AdInitializer::DailyRewardCheck = true;
    NextDailyRewardToShowIndex = p.getInt(PrefKeys::NextDailyRewardToShowIndex);
}

// Without a template only a warning is logged, and start still marks the check as done.
void DailyRewardsHandler::ShowDailyRewardScreen() {
    if (!DailyRewardDialogueTemplate) {
        Log::warning("DailyRewardsHandler on " + object().path() + " has no DailyRewardDialogueTemplate");
        return;
    }
    DailyRewardDialogueInstance = &engine().instantiate(*DailyRewardDialogueTemplate);
}

}  // namespace mischief
