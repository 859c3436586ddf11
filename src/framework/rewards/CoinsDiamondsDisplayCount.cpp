// Balance labels.
#include "framework/rewards/CoinsDiamondsDisplayCount.h"

#include "core/TypeRegistry.h"
#include "framework/rewards/Wallet.h"
#include "platform/ui/Text.h"

namespace mischief {

void CoinsDiamondsDisplayCount::registerType(TypeRegistry& reg) {
    reg.type<CoinsDiamondsDisplayCount>("CoinsDiamondsDisplayCount")
        .field("CoinsCountDisplay", &CoinsDiamondsDisplayCount::CoinsCountDisplay)
        .field("DiamondsCountDisplay", &CoinsDiamondsDisplayCount::DiamondsCountDisplay);
}

void CoinsDiamondsDisplayCount::update() {
    // setText keeps an unchanged label as it is, so this costs little when nothing moves.
    if (CoinsCountDisplay) CoinsCountDisplay->setText(std::to_string(Wallet::coins(prefs())));
    if (DiamondsCountDisplay) DiamondsCountDisplay->setText(std::to_string(Wallet::diamonds(prefs())));
}

}  // namespace mischief
