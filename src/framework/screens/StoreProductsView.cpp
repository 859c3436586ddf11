// Store content from the settings' products and the balances.
#include "framework/screens/StoreProductsView.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROGameplaySettings.h"
#include "framework/rewards/Wallet.h"
#include "framework/settings/ButtonClickSound.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace mischief {

// Builds the store's rows from the settings' products and carries out purchases made on them.
// Refresh redraws balances and rows from the stored state; each price button holds its product's
// position and calls BuyWithCoins or BuyWithDiamonds, which both end in buy. buy leaves the
// decision to Wallet, reports the outcome and calls Refresh again, so the view keeps no copy of
// counts or balances.
void StoreProductsView::registerType(TypeRegistry& reg) {
    reg.type<StoreProductsView>("StoreProductsView")
        .field("List", &StoreProductsView::List)
        .field("CoinsLabel", &StoreProductsView::CoinsLabel)
        .field("DiamondsLabel", &StoreProductsView::DiamondsLabel)
        .field("EmptyLabel", &StoreProductsView::EmptyLabel)
        .field("MessageLabel", &StoreProductsView::MessageLabel)
        .field("PurchaseSound", &StoreProductsView::PurchaseSound)
        .method("Refresh", &StoreProductsView::Refresh)
        .method("BuyWithCoins", &StoreProductsView::BuyWithCoins)
        .method("BuyWithDiamonds", &StoreProductsView::BuyWithDiamonds);
}

void StoreProductsView::start() {
    AdInitializer::StoreSceneEntred();
    Refresh();
}

namespace {

// A price button: the currency's picture and the price.
void buyButton(SceneObject& row, const std::string& name, int price, const std::string& sprite, float x,
               Color color, ui::Role role, std::function<void()> onClick) {
    Button& b = ui::button(row, name, std::to_string(price), {1, 0.5f}, {x, 0}, {150, 52}, color,
                           std::move(onClick), 26, role);
    Image& icon =
        ui::image(ui::rect(b.object(), "Icon", {0, 0.5f}, {0, 0.5f}, {26, 0}, {32, 32}), ui::palette().snow, sprite);
    // Keeps the picture out of pointer hits, leaving the press to the button beneath it.
    icon.raycastTarget = false;
    // Clicks like every other control of the menus.
    auto* sound = b.object().addComponent<ButtonClickSound>();
    // Without an audio service the button still works; its sound component just gets no clip from
    // here.
    if (auto* audio = b.engine().service<AudioService>()) sound->Clip = audio->clip("button_click");
    // The price centred in the room right of the picture.
    if (Transform* label = b.transform().find("Label"))
        if (auto* r = label->object().getComponent<RectTransform>()) {
            // For a label stretched over the button about its centre, 44 narrower and 22 to the
            // right moves the left edge in by 44 and leaves the right edge in place.
            r->anchoredPosition = {22, 0};
            r->sizeDelta = {-44, 0};
        }
}

}  // namespace

void StoreProductsView::Refresh() {
    if (CoinsLabel) CoinsLabel->setText(std::to_string(Wallet::coins(prefs())));
    if (DiamondsLabel) DiamondsLabel->setText(std::to_string(Wallet::diamonds(prefs())));
    const auto& products = VAROGameplaySettings::Instance().getProducts();
    // Labels are updated before the List check, so a view without a list still shows the balances.
    if (EmptyLabel) EmptyLabel->object().setActive(products.empty());
    if (!List) return;
    // The old rows go before new ones are made, or every purchase would add another set.
    for (Transform* child : List->transform().children()) engine().destroy(child->object());
    constexpr float kRowHeight = 70, kGap = 12;
    for (size_t i = 0; i < products.size(); ++i) {
        const VAROProduct& p = products[i];
        // The click handlers capture this index by value rather than a reference to the product;
        // buy looks the product up again and checks the range.
        const int position = static_cast<int>(i);
        // Offset of the row's centre from the top of the list: -35 for the first row, -117 for the
        // second, then 82 further down for each one.
        const float y = -static_cast<float>(i) * (kRowHeight + kGap) - kRowHeight / 2;
        SceneObject& row =
            ui::rect(*List, "Product" + std::to_string(p.ProductId), {0, 1}, {1, 1}, {0, y}, {0, kRowHeight});
        ui::image(row, ui::palette().panel, "RoundedRect", ui::Role::Panel);
        // Columns are fractions of the row's width: the name up to 0.42, the owned count up to
        // 0.62, and the rest for the buttons or the "OWNED" mark.
        Text& name = ui::text(ui::rect(row, "Name", {0, 0}, {0.42f, 1}, {24, 0}, {-24, 0}), p.ProductName, 28,
                              ui::palette().snow, true, ui::Role::PanelText);
        name.alignment = TextAnchor::MiddleLeft;
        Text& owned = ui::text(ui::rect(row, "Owned", {0.42f, 0}, {0.62f, 1}, {0, 0}, {0, 0}),
                               "Owned: " + std::to_string(p.PurchasedCount), 24, ui::palette().sun, false,
                               ui::Role::PanelText);
        owned.alignment = TextAnchor::MiddleLeft;
        // An owned product that can't be bought twice gets the mark in place of its buttons.
        // Consumables keep theirs whatever the count.
        if (!p.Consumeable && p.PurchasedCount > 0) {
            Text& done = ui::text(ui::rect(row, "Sold", {0.62f, 0}, {1, 1}, {-16, 0}, {-32, 0}), "OWNED", 26,
                                  ui::palette().teal, true);
            done.alignment = TextAnchor::MiddleRight;
            continue;
        }
        // Buy buttons from the right edge: coins, then diamonds.
        float x = -90;
        // A price of 0 or less gives no button. Diamonds take the place at -90 and push coins to
        // -256; without a diamond price, coins move up to -90.
        if (p.DiamondsPrice > 0) {
            buyButton(row, "BuyDiamonds", p.DiamondsPrice, "Diamond", x, ui::palette().teal, ui::Role::PanelButton,
                      [this, position] { BuyWithDiamonds(position); });
            // The button's width of 150 plus a gap of 16.
            x -= 166;
        }
        if (p.CoinsPrice > 0)
            buyButton(row, "BuyCoins", p.CoinsPrice, "Coin", x, ui::palette().orange, ui::Role::MainButton,
                      [this, position] { BuyWithCoins(position); });
    }
}

void StoreProductsView::buy(int position, RewardType currency) {
    // Taken as a mutable reference, because Wallet::buy adds the bought units to the product
    // itself.
    auto& products = VAROGameplaySettings::Instance().getProducts();
    // The position also arrives through the registered methods, so it is checked before it is used
    // as an index.
    if (position < 0 || position >= static_cast<int>(products.size())) {
        Log::warning("StoreProductsView: no product at position " + std::to_string(position));
        return;
    }
    const Wallet::Purchase result = Wallet::buy(prefs(), products[position], currency);
    // A purchase names the product; for a refusal Wallet words the reason, such as "Not enough
    // coins".
    const std::string message = result == Wallet::Purchase::Bought
                                    ? "Bought " + products[position].ProductName + "!"
                                    : Wallet::describe(result, currency);
    Log::info("Store: " + message);
    if (MessageLabel) MessageLabel->setText(message);
    if (result == Wallet::Purchase::Bought && PurchaseSound) PurchaseSound->play();
    // Runs after a refusal too. After a purchase it shows the new balance and count, and may turn
    // the row into an "OWNED" one.
    Refresh();
}

void StoreProductsView::BuyWithCoins(int position) {
    buy(position, RewardType::Coins);
}

void StoreProductsView::BuyWithDiamonds(int position) {
    buy(position, RewardType::Diamonds);
}

}  // namespace mischief
