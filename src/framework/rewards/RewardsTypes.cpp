// Enumerations and records first: the components that hold them come later.
#include "framework/rewards/RewardsTypes.h"

#include "core/TypeRegistry.h"
#include "framework/rewards/CoinsDiamondsDisplayCount.h"
#include "framework/rewards/DailyReward.h"
#include "framework/rewards/DailyRewardDialogueHandler.h"
#include "framework/rewards/DailyRewardUI.h"
#include "framework/rewards/DailyRewardsHandler.h"
#include "framework/rewards/RandomCardGiftGenerator.h"
#include "framework/rewards/RandomCardTier.h"
#include "framework/rewards/RewardType.h"
#include "framework/rewards/WatchVideoGetCoins.h"

namespace mischief {

// Enters the reward types in the registry in one pass, with RewardType ahead of DailyReward, which
// has a member of that type.
void registerRewardsTypes(TypeRegistry& reg) {
    reg.enumeration<RewardType>(
        "RewardType",
        {{"Product", RewardType::Product}, {"Coins", RewardType::Coins}, {"Diamonds", RewardType::Diamonds}});
    // DailyRewardUI precedes DailyReward, which refers to it. DailyReward and RandomCardTier in
    // turn precede DailyRewardDialogueHandler and RandomCardGiftGenerator, which hold lists of
    // them. Keep a new type ahead of the types that contain it.
    DailyRewardUI::registerType(reg);
    DailyReward::registerType(reg);
    RandomCardTier::registerType(reg);
    DailyRewardsHandler::registerType(reg);
    DailyRewardDialogueHandler::registerType(reg);
    RandomCardGiftGenerator::registerType(reg);
    CoinsDiamondsDisplayCount::registerType(reg);
    WatchVideoGetCoins::registerType(reg);
}

}  // namespace mischief
