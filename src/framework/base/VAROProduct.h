// A reward product of the gameplay settings' product list: its id (the suffix of its preference
// key "Product<id>"), name, whether it can be given again and again, how many units one grant adds,
// and how many the player owns.
#pragma once

#include <string>

#include "framework/base/PrefKeys.h"

namespace mischief {

class Preferences;
class TypeRegistry;

struct VAROProduct {
    int ProductId = 0;
    std::string ProductName;
    bool Consumeable = false;
    int AmmountToAddWhenPurchased = 1;
    int PurchasedCount = 0;

    // "Product" followed by the id in decimal.
    std::string key() const { return PrefKeys::joined(PrefKeys::ProductPrefix, std::to_string(ProductId)); }
    // Takes PurchasedCount from the store.
    void reloadPurchasedCount(const Preferences& prefs);
    // A consumable product can always be given, another one only while none is owned.
    bool CanBeGiven() const;
    // Adds one grant's units and stores the count.
    void UpdatePurchase(Preferences& prefs);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
