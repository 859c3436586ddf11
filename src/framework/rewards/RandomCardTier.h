// One tier of gift cards: the products (by position in the settings' list), diamond amounts and
// coin amounts it may give, and which of the three kinds it gives at all.
#pragma once

#include <string>
#include <vector>

namespace mischief {

class Engine;
class TypeRegistry;

struct RandomCardTier {
    std::vector<int> ProductIds;
    std::vector<int> Diamonds;
    std::vector<int> Coins;
    int TierId = 0;  // a label for the scene's author; no operation reads it
    bool GiveProduct = true;
    bool GiveCoins = true;
    bool GiveDiamonds = true;

    // Draws one of the kinds the tier gives, each equally likely, and pays it; returns the message
    // ("No Gift" when the tier gives nothing, "No Gift Left" when only products and all are owned).
    std::string GiveRandomGift() const;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
