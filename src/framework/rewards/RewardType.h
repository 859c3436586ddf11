// What a daily reward gives: a product of the settings' list, coins or diamonds.
#pragma once

namespace mischief {

enum class RewardType { Product = 0, Coins = 1, Diamonds = 2 };

}  // namespace mischief
