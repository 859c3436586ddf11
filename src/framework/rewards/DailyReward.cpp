// A day of the reward cycle: its cell and its payment.
#include "framework/rewards/DailyReward.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/VAROGameplaySettings.h"
#include "framework/rewards/DailyRewardUI.h"
#include "framework/rewards/Wallet.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mischief {

namespace {
// Builds the on-screen cell for one day of the reward cycle and pays out that day's reward. Init()
// copies the cell template, keeps its DailyRewardUI in UI and fills the labels according to
// Reward. GiveReward() switches on the same Reward, changes the balance or the product through the
// preferences and returns the message for it. Payment does not read the cell, so it works without
// Init() having run.
constexpr Color kCoinGold{1, 0.824f, 0.247f, 1};
constexpr Color kDiamondBlue{0.5f, 0.84f, 1, 1};
}  // namespace

void DailyReward::registerType(TypeRegistry& reg) {
    reg.record<DailyReward>("DailyReward")
        .field("ProductIdToGive", &DailyReward::ProductIdToGive)
        .field("CoinsToGive", &DailyReward::CoinsToGive)
        .field("DiamondsToGive", &DailyReward::DiamondsToGive)
        .field("Reward", &DailyReward::Reward)
        .field("Icon", &DailyReward::Icon)
        .field("UI", &DailyReward::UI);
}

// dayIndex counts from 0, so index 0 gives the object name "Day1" and the heading "Day 1". product
// matters only for a Product reward and may be null, which leaves amount and name blank.
void DailyReward::Init(const VAROProduct* product, int dayIndex, SceneObject& parent,
                       SceneObject& cellTemplate) {
    SceneObject& cell = parent.engine().instantiate(cellTemplate, &parent);
    cell.setName("Day" + std::to_string(dayIndex + 1));
    // Switched on explicitly, so the template itself can stay inactive and hidden.
    cell.setActive(true);
    UI = cell.getComponent<DailyRewardUI>();
    DailyRewardUI* ui = UI.get();
    // The new cell stays under the parent in this case, with the template's own contents.
    if (!ui) {
        Log::warning("DailyReward: the cell template " + cellTemplate.name() + " has no DailyRewardUI");
        return;
    }
    std::string amount, name;
    switch (Reward) {
        case RewardType::Product:
            amount = product ? std::to_string(product->AmmountToAddWhenPurchased) : "";
            name = product ? product->ProductName : "";
            break;
        case RewardType::Coins:
            amount = std::to_string(CoinsToGive);
            name = "Coins";
            break;
        case RewardType::Diamonds:
            amount = std::to_string(DiamondsToGive);
            name = "Diamonds";
            break;
    }
    // Each part of the cell is optional; a template may leave out any label or the picture.
    if (ui->Ammount) ui->Ammount->setText(amount);
    if (ui->Name) ui->Name->setText(name);
    if (ui->Heading) ui->Heading->setText("Day " + std::to_string(dayIndex + 1));
    // A day without its own picture keeps the one from the template.
    if (ui->Icon && Icon) ui->Icon->sprite = Icon;
    // The pictures are drawn white; tint the currencies so coins read as gold, diamonds as ice.
    if (ui->Icon && Reward == RewardType::Coins) ui->Icon->color = kCoinGold;
    if (ui->Icon && Reward == RewardType::Diamonds) ui->Icon->color = kDiamondBlue;
}

// Pays on every call and keeps no record of having done so; the caller decides whether the day is
// due.
std::string DailyReward::GiveReward() const {
    Log::info("Giving Reward 2");
    Preferences& prefs = Engine::current().prefs();
    std::string message;
    switch (Reward) {
        case RewardType::Product: {
            auto& products = VAROGameplaySettings::Instance().getProducts();
            // Valid positions run from 0 to size - 1: with 3 products, both -1 and 3 are refused
            // and nothing is paid. The cast keeps the comparison signed.
            if (ProductIdToGive < 0 || ProductIdToGive >= static_cast<int>(products.size())) {
                Log::error("DailyReward: product position " + std::to_string(ProductIdToGive) +
                           " is outside the settings' product list of " + std::to_string(products.size()));
                return "No Gift";
            }
            // Taken by reference so that UpdatePurchase() works on the list's own element and not
            // on a copy.
            VAROProduct& p = products[ProductIdToGive];
            p.UpdatePurchase(prefs);
            message = Wallet::productMessage(p);
            break;
        }
        case RewardType::Coins:
            Wallet::addCoins(prefs, CoinsToGive);
            message = Wallet::coinsMessage(CoinsToGive);
            break;
        case RewardType::Diamonds:
            Wallet::addDiamonds(prefs, DiamondsToGive);
            Log::info("Giving Reward 3 " + std::to_string(Wallet::diamonds(prefs)));
            message = Wallet::diamondsMessage(DiamondsToGive);
            break;
    }
    Log::info(message);
    return message;
}

}  // namespace mischief
