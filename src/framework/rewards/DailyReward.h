// One day of the daily reward cycle: what it gives (a product of the settings' list by position,
// coins or diamonds), its icon, and the cell that shows it.
#pragma once

#include <memory>
#include <string>

#include "core/Object.h"
#include "framework/rewards/RewardType.h"

namespace mischief {

class DailyRewardUI;
class SceneObject;
class Sprite;
class TypeRegistry;
struct VAROProduct;

struct DailyReward {
    int ProductIdToGive = 0;  // position in the settings' product list (product rewards)
    int CoinsToGive = 0;
    int DiamondsToGive = 0;
    RewardType Reward = RewardType::Coins;
    std::shared_ptr<const Sprite> Icon;
    Ref<DailyRewardUI> UI;  // set by Init

    // Builds the day's cell from `cellTemplate` under `parent`: amount and name by kind, heading
    // "Day " and dayIndex + 1, the icon. `product` is the product of a product reward, else null.
    void Init(const VAROProduct* product, int dayIndex, SceneObject& parent, SceneObject& cellTemplate);
    // Pays the reward into the balances or the product count; returns the message.
    std::string GiveReward() const;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
