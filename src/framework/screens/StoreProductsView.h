// The store scenes' content: one row per product of the gameplay settings (name, how many the
// player owns, a buy button per currency it is sold for) under List, and the coin and diamond
// balances. Entering tells the ad facade.
#pragma once

#include "core/Component.h"
#include "core/Object.h"
#include "framework/rewards/RewardType.h"

namespace mischief {

class AudioSource;
class SceneObject;
class Text;
class TypeRegistry;

class StoreProductsView : public Component {
  public:
    Ref<SceneObject> List;
    Ref<Text> CoinsLabel;
    Ref<Text> DiamondsLabel;
    Ref<Text> EmptyLabel;    // shown when the settings list no products
    Ref<Text> MessageLabel;  // what the last purchase did ("Not enough coins", ...)
    Ref<AudioSource> PurchaseSound;  // played when a purchase goes through

    void start() override;
    void Refresh();
    // Buys one grant of the product at `position` in the settings' list with coins or diamonds.
    void BuyWithCoins(int position);
    void BuyWithDiamonds(int position);

    static void registerType(TypeRegistry& reg);

  private:
    void buy(int position, RewardType currency);
};

}  // namespace mischief
