// A gift tier's draw.
#include "framework/rewards/RandomCardTier.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "framework/base/VAROGameplaySettings.h"
#include "framework/rewards/Wallet.h"

namespace mischief {

// Draws a gift by rolling among three kinds and rolling again when the tier cannot give the one
// that came up. Coins and diamonds are paid through Wallet, products through their own purchase
// record. The preferences and the random source come from the current engine, so a tier holds only
// its lists and switches.
void RandomCardTier::registerType(TypeRegistry& reg) {
    reg.record<RandomCardTier>("RandomCardTier")
        .field("ProductIds", &RandomCardTier::ProductIds)
        .field("Diamonds", &RandomCardTier::Diamonds)
        .field("Coins", &RandomCardTier::Coins)
        .field("TierId", &RandomCardTier::TierId)
        .field("GiveProduct", &RandomCardTier::GiveProduct)
        .field("GiveCoins", &RandomCardTier::GiveCoins)
        .field("GiveDiamonds", &RandomCardTier::GiveDiamonds);
}

namespace {

// Lets a return statement log the message and pass it on in one step.
std::string logged(std::string message) {
    Log::info(message);
    return message;
}

}  // namespace

std::string RandomCardTier::GiveRandomGift() const {
    Engine& engine = Engine::current();
    Preferences& prefs = engine.prefs();
    Random& random = engine.random();
    // An empty list cannot give its kind: treat it as not given rather than draw from nothing.
    const bool product = GiveProduct && !ProductIds.empty();
    const bool coins = GiveCoins && !Coins.empty();
    const bool diamonds = GiveDiamonds && !Diamonds.empty();
    // The loop below ends only by giving something or finding no product left, so with no kind
    // available it would roll forever.
    if (!product && !coins && !diamonds) return logged("No Gift");

    // A reference, so UpdatePurchase works on the settings' own product and not on a copy.
    auto& products = VAROGameplaySettings::Instance().getProducts();
    auto productAt = [&](int position) -> VAROProduct* {
        if (position >= 0 && position < static_cast<int>(products.size())) return &products[position];
        Log::error("RandomCardTier: product position " + std::to_string(position) +
                   " is outside the settings' product list of " + std::to_string(products.size()));
        return nullptr;
    };

    for (;;) {
        // The upper bound is exclusive: kinds are 0, 1 and 2. Repeating rejected rolls keeps the
        // rest even, so with products off coins and diamonds get half each.
        const int kind = random.range(0, 3);
        if (kind == 0) {
            if (!product) continue;
            VAROProduct* p = productAt(ProductIds[random.range(0, static_cast<int>(ProductIds.size()))]);
            if (p && p->CanBeGiven()) {
                p->UpdatePurchase(prefs);
                return logged(Wallet::productMessage(*p));
            }
            // The drawn product cannot be given, but another kind can, so roll again over all
            // kinds.
            if (coins || diamonds) continue;
            bool anyLeft = false;
            for (int position : ProductIds) {
                const VAROProduct* q = productAt(position);
                // One product that is consumable or not yet bought is enough to keep rolling. With
                // positions 2 (owned, not consumable) and 5 (not bought), the loop repeats until 5
                // is drawn.
                anyLeft |= q && (q->Consumeable || q->PurchasedCount == 0);
            }
            if (!anyLeft) return logged("No Gift Left");
        } else if (kind == 1) {
            if (!coins) continue;
            const int amount = Coins[random.range(0, static_cast<int>(Coins.size()))];
            Wallet::addCoins(prefs, amount);
            return logged(Wallet::coinsMessage(amount));
        } else {
            if (!diamonds) continue;
            const int amount = Diamonds[random.range(0, static_cast<int>(Diamonds.size()))];
            Wallet::addDiamonds(prefs, amount);
            return logged(Wallet::diamondsMessage(amount));
        }
    }
}

}  // namespace mischief
