// The daily reward dialog: one cell per day of the cycle in a scrolling row, today's cell marked,
// the claim button while a reward is claimable, otherwise a countdown to the next one. Claiming
// stores the claim time, moves to the next day (back to day 1 after the last) and pays the reward.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "framework/base/VAROProduct.h"
#include "framework/rewards/DailyReward.h"

namespace mischief {

class SceneObject;
class Text;
class TypeRegistry;

class DailyRewardDialogueHandler : public Component {
  public:
    std::vector<VAROProduct> Products;         // from the settings at start
    std::vector<DailyReward> Rewards;          // the cycle of days, day 1 first
    int CurrentDailyRewardToShowIndex = -100;  // copy of "DailyRewardToShowNow"; -1: nothing claimable
    float SecondsSinceLastLaunch = 0;          // seconds since the last claim, when nothing is claimable
    float HoursToCheckBeforeNextReward = 0;    // from the settings at start
    float SecondsElapsed = 0;                  // seconds since the last claim, counting on
    Ref<Text> TimeDisplay;
    Ref<SceneObject> Claim;
    Ref<SceneObject> NoClaim;
    Ref<SceneObject> ClaimObjectGlow;
    Ref<SceneObject> RewardCellTemplate;
    Ref<SceneObject> RewardCellsParent;  // the row of cells

    void start() override;
    void lateUpdate() override;

    void RefreshClaim();
    void UpdateTime();
    void ClaimDailyReward();
    void CloseButtonPressed();

    // "hh:mm:ss" of a positive number of seconds.
    static std::string countdownText(double seconds);

    static void registerType(TypeRegistry& reg);

  private:
    void close();
    void scrollToNextDay(int next);
};

}  // namespace mischief
