// Reward product: owned count in the preferences store, can-be-given check and granting.
#include "framework/base/VAROProduct.h"

#include "core/Log.h"
#include "core/Preferences.h"
#include "core/TypeRegistry.h"

namespace mischief {

// Overwrites the count in the record, including one that came with the settings data; the store
// has the last word.
void VAROProduct::reloadPurchasedCount(const Preferences& prefs) {
    PurchasedCount = prefs.getInt(key());
}

bool VAROProduct::CanBeGiven() const {
    if (Consumeable || PurchasedCount == 0) return true;
    Log::info("Non-Consumable Already Purchased, Cannot Purchase More");
    return false;
}

// Adds to the count in memory, not to the stored one, so reloadPurchasedCount() must come first,
// as getProducts() does: with 5 stored but 0 in memory, a grant of 1 would save 1. CanBeGiven() is
// not consulted here; that is up to the caller.
void VAROProduct::UpdatePurchase(Preferences& prefs) {
    PurchasedCount += AmmountToAddWhenPurchased;
    prefs.setInt(key(), PurchasedCount);
    Log::info("Updating Product " + std::to_string(prefs.getInt(key())));
}

void VAROProduct::registerType(TypeRegistry& reg) {
    reg.record<VAROProduct>("VAROProduct")
        .field("ProductId", &VAROProduct::ProductId)
        .field("ProductName", &VAROProduct::ProductName)
        .field("Consumeable", &VAROProduct::Consumeable)
        .field("AmmountToAddWhenPurchased", &VAROProduct::AmmountToAddWhenPurchased)
        .field("PurchasedCount", &VAROProduct::PurchasedCount)
        .field("CoinsPrice", &VAROProduct::CoinsPrice)
        .field("DiamondsPrice", &VAROProduct::DiamondsPrice);
}

}  // namespace mischief
