// Daily reward dialog: cells, refresh, countdown, claim.
#include "framework/rewards/DailyRewardDialogueHandler.h"

#include <algorithm>
#include <cstdio>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/LocalClock.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROGameplaySettings.h"
#include "framework/rewards/DailyRewardUI.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mischief {

// Runs the dialog from start, which builds the day cells and calls RefreshClaim, to close, which
// destroys the dialog's object. RefreshClaim reads two stored indexes, the next day to give and
// the day claimable now, and picks the claim or the countdown look from the second. While that
// index is -1, lateUpdate drives UpdateTime until the wait ends and the next day becomes
// claimable. ClaimDailyReward stores the time, moves the next index on, pays and closes. The
// preferences hold the lasting state, and the index field is a copy refreshed from them.
void DailyRewardDialogueHandler::registerType(TypeRegistry& reg) {
    reg.type<DailyRewardDialogueHandler>("DailyRewardDialogueHandler")
        .field("Products", &DailyRewardDialogueHandler::Products)
        .field("Rewards", &DailyRewardDialogueHandler::Rewards)
        .field("CurrentDailyRewardToShowIndex", &DailyRewardDialogueHandler::CurrentDailyRewardToShowIndex)
        .field("SecondsSinceLastLaunch", &DailyRewardDialogueHandler::SecondsSinceLastLaunch)
        .field("HoursToCheckBeforeNextReward", &DailyRewardDialogueHandler::HoursToCheckBeforeNextReward)
        .field("SecondsElapsed", &DailyRewardDialogueHandler::SecondsElapsed)
        .field("TimeDisplay", &DailyRewardDialogueHandler::TimeDisplay)
        .field("Claim", &DailyRewardDialogueHandler::Claim)
        .field("NoClaim", &DailyRewardDialogueHandler::NoClaim)
        .field("ClaimObjectGlow", &DailyRewardDialogueHandler::ClaimObjectGlow)
        .field("RewardCellTemplate", &DailyRewardDialogueHandler::RewardCellTemplate)
        .field("RewardCellsParent", &DailyRewardDialogueHandler::RewardCellsParent)
        .method("RefreshClaim", &DailyRewardDialogueHandler::RefreshClaim)
        .method("UpdateTime", &DailyRewardDialogueHandler::UpdateTime)
        .method("ClaimDailyReward", &DailyRewardDialogueHandler::ClaimDailyReward)
        .method("CloseButtonPressed", &DailyRewardDialogueHandler::CloseButtonPressed);
}

// The product list is copied before the loop, which looks products up in it. The cells must exist
// before RefreshClaim, which marks them through each reward's UI.
void DailyRewardDialogueHandler::start() {
    VAROGameplaySettings& settings = VAROGameplaySettings::Instance();
    HoursToCheckBeforeNextReward = settings.getHoursToCheckBeforeNextReward();
    Products = settings.getProducts();
    if (RewardCellsParent && RewardCellTemplate) {
        for (size_t i = 0; i < Rewards.size(); ++i) {
            DailyReward& r = Rewards[i];
            const bool product = r.Reward == RewardType::Product;
            const bool inList =
                r.ProductIdToGive >= 0 && r.ProductIdToGive < static_cast<int>(Products.size());
            // Valid positions run from 0 to size - 1, so position 5 in a list of 5 is reported.
            // The day still gets its cell, built with a null product, so the row keeps its length.
            if (product && !inList)
                Log::error("DailyRewardDialogueHandler: day " + std::to_string(i + 1) +
                           " gives product position " + std::to_string(r.ProductIdToGive) +
                           ", outside the settings' product list");
            r.Init(product && inList ? &Products[r.ProductIdToGive] : nullptr, static_cast<int>(i),
                   *RewardCellsParent, *RewardCellTemplate);
        }
    } else {
        Log::warning("DailyRewardDialogueHandler on " + object().path() +
                     " needs RewardCellsParent and RewardCellTemplate to show the days");
    }
    RefreshClaim();
}

// Runs at start and again when the countdown ends, so both branches set Claim and NoClaim
// explicitly instead of relying on how the scene left them.
void DailyRewardDialogueHandler::RefreshClaim() {
    Preferences& p = prefs();
    const int next = p.getInt(PrefKeys::NextDailyRewardToShowIndex);
    CurrentDailyRewardToShowIndex = p.getInt(PrefKeys::DailyRewardToShowNow);
    const int now = CurrentDailyRewardToShowIndex;
    if (now != -1) Log::info("Show Daily Reward On Day" + std::to_string(now));

    // Hidden first, because MarkAsClaim turns the glow on again only for a cell that matches
    // `now`. With -1 no cell matches and it stays hidden.
    if (ClaimObjectGlow) ClaimObjectGlow->setActive(false);
    for (int i = 0; i < static_cast<int>(Rewards.size()); ++i) {
        DailyRewardUI* cell = Rewards[i].UI.get();
        if (!cell) continue;
        // Days before `next` count as claimed: with next = 2 the marks of indexes 0 and 1 are
        // shown. The loop only switches marks on and leaves the others as they were.
        if (i < next && cell->Claimed) cell->Claimed->setActive(true);
        if (i == now) cell->MarkAsClaim(ClaimObjectGlow.get());
    }
    Log::info("All Rewards Before Day Are Claimed" + std::to_string(next));

    if (now == -1) {
        const auto last = LocalClock::parse(p.getString(PrefKeys::LastSavedTime));
        // A missing or unreadable claim time counts as 1e9 seconds ago, about 277,778 hours, so
        // any ordinary wait is over at the first UpdateTime.
        const double since = last ? static_cast<double>(LocalClock::now() - *last) : 1e9;
        SecondsSinceLastLaunch = SecondsElapsed = static_cast<float>(since);
        if (NoClaim) NoClaim->setActive(true);
        if (Claim) Claim->setActive(false);
    } else {
        if (NoClaim) NoClaim->setActive(false);
        if (Claim) Claim->setActive(true);
    }
    // Uses `next` rather than `now`, so the row is also placed while nothing is claimable.
    scrollToNextDay(next);
}

// Needs a RectTransform on the row, the cell template and the row's parent, which acts as the
// view. If one is missing the row stays where it is.
void DailyRewardDialogueHandler::scrollToNextDay(int next) {
    if (!RewardCellsParent || !RewardCellTemplate) return;
    auto* row = RewardCellsParent->getComponent<RectTransform>();
    auto* cell = RewardCellTemplate->getComponent<RectTransform>();
    Transform* rowParent = RewardCellsParent->transform().parent();
    auto* view = rowParent ? rowParent->object().getComponent<RectTransform>() : nullptr;
    if (!row || !cell || !view) return;
    const auto* layout = RewardCellsParent->getComponent<HorizontalLayoutGroup>();
    const float s = layout ? layout->spacing : 0;
    const float w = cell->size().x;
    const float P = view->rect().width;
    const int days = static_cast<int>(Rewards.size());
    // A stored index beyond the end of the list is cut to the number of days.
    const int k = std::min(next, days);
    // Centred on the next day to claim, but never leaving a blank at either end: a row that fits
    // the view is centred whole, a longer one stops where its first or last day meets the edge.
    const float x = -(s + w) * 0.5f - static_cast<float>(k) * (s + w) + P * 0.5f;
    // With w = 100, s = 10, P = 300 and 7 days, width is 760. For next = 3, x is -55 - 330 + 150 =
    // -235 and is kept; next = 0 gives 95, held at 0; next = 6 gives -565, held at -460.
    const float width = static_cast<float>(days) * w + static_cast<float>(std::max(0, days - 1)) * s;
    // The clamp is reached only when width > P, so its lower bound P - width is below 0, as
    // std::clamp requires.
    row->anchoredPosition.x = width <= P ? (P - width) * 0.5f : std::clamp(x, P - width, 0.f);
}

// Only -1 starts the countdown. The initial -100 does not, so nothing counts before RefreshClaim
// has read the stored index.
void DailyRewardDialogueHandler::lateUpdate() {
    if (CurrentDailyRewardToShowIndex == -1) UpdateTime();
}

// Drops the fraction of a second and does not wrap hours at 24: 90061.7 gives "25:01:01".
std::string DailyRewardDialogueHandler::countdownText(double seconds) {
    const long total = static_cast<long>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return buf;
}

void DailyRewardDialogueHandler::UpdateTime() {
    // A wall-clock wait: it counts real seconds whatever the time scale.
    SecondsElapsed += time().unscaledDeltaTime();
    // The setting is in hours, the elapsed time in seconds: a 24-hour wait with 86,000 seconds
    // gone leaves 400, shown as "00:06:40".
    const double remaining = static_cast<double>(HoursToCheckBeforeNextReward) * 3600.0 - SecondsElapsed;
    if (remaining <= 0) {
        Preferences& p = prefs();
        // Must be stored before RefreshClaim, which reads it back in place of -1. That switches to
        // the claim look and stops lateUpdate from calling here.
        p.setInt(PrefKeys::DailyRewardToShowNow, p.getInt(PrefKeys::NextDailyRewardToShowIndex));
        RefreshClaim();
        return;
    }
    if (TimeDisplay) TimeDisplay->setText(countdownText(remaining));
}

void DailyRewardDialogueHandler::ClaimDailyReward() {
    const int day = CurrentDailyRewardToShowIndex;
    // Rejects -1, the initial -100 and an index past the list before any preference changes or
    // anything is paid.
    if (day < 0 || day >= static_cast<int>(Rewards.size())) {
        Log::warning("DailyRewardDialogueHandler: nothing to claim (day index " + std::to_string(day) + ")");
        return;
    }
    Preferences& p = prefs();
    // This time is what the next countdown is measured from.
    p.setString(PrefKeys::LastSavedTime, LocalClock::nowText());
    int next = p.getInt(PrefKeys::NextDailyRewardToShowIndex) + 1;
    // Wraps the cycle: with 7 days, claiming index 6 gives 7, which becomes 0.
    if (next >= static_cast<int>(Rewards.size())) next = 0;
    p.setInt(PrefKeys::NextDailyRewardToShowIndex, next);
    Rewards[day].GiveReward();
    // Comes last because close destroys the object that holds Rewards.
    close();
}

// Leaves the preferences alone, so closing neither claims the day nor restarts the wait.
void DailyRewardDialogueHandler::CloseButtonPressed() {
    close();
}

// Shared by claiming and the close button, so both ways out put the time scale back to 1.
void DailyRewardDialogueHandler::close() {
    time().setTimeScale(1);
    engine().destroy(object());
}

}  // namespace mischief
