// The player's coins and diamonds ("TotalCoins", "TotalDiamonds") and buying products with them.
// Every change of a balance goes through here, so rewards, gifts, the rewarded video and the
// store all count into the same two numbers. Not a component: callers pass the store they use.
#pragma once

#include <string>

#include "framework/rewards/RewardType.h"

namespace mischief {

class Preferences;
struct VAROProduct;

namespace Wallet {

int coins(const Preferences& prefs);
int diamonds(const Preferences& prefs);
void addCoins(Preferences& prefs, int amount);
void addDiamonds(Preferences& prefs, int amount);

// The message every reward and gift shows: "Congratulations You Have Recieved " and what.
std::string coinsMessage(int amount);
std::string diamondsMessage(int amount);
std::string productMessage(const VAROProduct& product);

enum class Purchase { Bought, NotForSale, NotEnough, AlreadyOwned };

// Buys one grant of `product` with `currency` (coins or diamonds) at the product's price in it:
// takes the price off the balance, adds the product's units and stores both. Refused (nothing
// changes) when the product has no price in that currency, the balance is short, or a
// non-consumable product is already owned. A bought product is a rating event ("AnyCoinPurchase").
Purchase buy(Preferences& prefs, VAROProduct& product, RewardType currency);
// What the store says about a result, e.g. "Not enough coins".
std::string describe(Purchase result, RewardType currency);

inline constexpr const char* kPurchaseRatingEvent = "AnyCoinPurchase";

}  // namespace Wallet
}  // namespace mischief
