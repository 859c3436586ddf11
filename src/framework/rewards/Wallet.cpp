// Balances and purchases.
#include "framework/rewards/Wallet.h"

#include "core/Log.h"
#include "core/Preferences.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROProduct.h"

namespace mischief::Wallet {

namespace {
// Keeps the coin and diamond balances as integers in the preferences and sells products for them.
// buy checks price, balance and ownership before it changes anything, then pays through the same
// add functions that rewards use. The functions hold no state of their own, so the caller's
// preferences decide which balances are meant.
constexpr const char* kCongratulations = "Congratulations You Have Recieved ";

// A currency other than coins or diamonds yields 0, which buy reports as NotForSale.
int priceIn(const VAROProduct& product, RewardType currency) {
    switch (currency) {
        case RewardType::Coins:
            return product.CoinsPrice;
        case RewardType::Diamonds:
            return product.DiamondsPrice;
        default:
            return 0;
    }
}
}  // namespace

int coins(const Preferences& prefs) {
    return prefs.getInt(PrefKeys::TotalCoins);
}

int diamonds(const Preferences& prefs) {
    return prefs.getInt(PrefKeys::TotalDiamonds);
}

// Takes negative amounts too, which is how buy charges. There is no floor at 0 here, so a caller
// that subtracts must check the balance first.
void addCoins(Preferences& prefs, int amount) {
    prefs.setInt(PrefKeys::TotalCoins, coins(prefs) + amount);
}

void addDiamonds(Preferences& prefs, int amount) {
    prefs.setInt(PrefKeys::TotalDiamonds, diamonds(prefs) + amount);
}

std::string coinsMessage(int amount) {
    return kCongratulations + std::to_string(amount) + " Coins";
}

std::string diamondsMessage(int amount) {
    return kCongratulations + std::to_string(amount) + " Diamonds";
}

std::string productMessage(const VAROProduct& product) {
    return kCongratulations + product.ProductName;
}

Purchase buy(Preferences& prefs, VAROProduct& product, RewardType currency) {
    const int price = priceIn(product, currency);
    if (price <= 0) return Purchase::NotForSale;
    const bool withCoins = currency == RewardType::Coins;
    // A balance equal to the price is enough: 50 buys a product at 50 and leaves 0. This test
    // precedes the ownership test, so an owned product the player cannot afford reports NotEnough.
    if ((withCoins ? coins(prefs) : diamonds(prefs)) < price) return Purchase::NotEnough;
    if (!product.CanBeGiven()) return Purchase::AlreadyOwned;
    if (withCoins)
        addCoins(prefs, -price);
    else
        addDiamonds(prefs, -price);
    product.UpdatePurchase(prefs);
    Log::info("Bought " + product.ProductName + " for " + std::to_string(price) +
              (withCoins ? " coins" : " diamonds"));
    // The listener is optional and is called only after payment and purchase are recorded.
    if (AdInitializer::RatingEventListener) AdInitializer::RatingEventListener(kPurchaseRatingEvent);
    return Purchase::Bought;
}

std::string describe(Purchase result, RewardType currency) {
    const char* unit = currency == RewardType::Coins ? "coins" : "diamonds";
    switch (result) {
        case Purchase::Bought:
            return "Bought!";
        case Purchase::NotForSale:
            return std::string("Not sold for ") + unit;
        case Purchase::NotEnough:
            return std::string("Not enough ") + unit;
        case Purchase::AlreadyOwned:
            return "Already owned";
    }
    // Reached only by a value that none of the cases names.
    return {};
}

}  // namespace mischief::Wallet
