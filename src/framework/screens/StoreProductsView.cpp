// Store content from the settings' products and the balances.
#include "framework/screens/StoreProductsView.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "platform/ui/UiFactory.h"
#include "framework/base/VAROGameplaySettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mischief {

void StoreProductsView::registerType(TypeRegistry& reg) {
    reg.type<StoreProductsView>("StoreProductsView")
        .field("List", &StoreProductsView::List)
        .field("CoinsLabel", &StoreProductsView::CoinsLabel)
        .field("DiamondsLabel", &StoreProductsView::DiamondsLabel)
        .field("EmptyLabel", &StoreProductsView::EmptyLabel)
        .method("Refresh", &StoreProductsView::Refresh);
}

void StoreProductsView::start() {
    AdInitializer::StoreSceneEntred();
    Refresh();
}

void StoreProductsView::Refresh() {
    if (CoinsLabel) CoinsLabel->setText(std::to_string(prefs().getInt("TotalCoins")));
    if (DiamondsLabel) DiamondsLabel->setText(std::to_string(prefs().getInt("TotalDiamonds")));
    const auto& products = VAROGameplaySettings::Instance().getProducts();
    if (EmptyLabel) EmptyLabel->object().setActive(products.empty());
    if (!List) return;
    for (Transform* child : List->transform().children()) engine().destroy(child->object());
    constexpr float kRowHeight = 70, kGap = 12;
    for (size_t i = 0; i < products.size(); ++i) {
        const VAROProduct& p = products[i];
        const float y = -static_cast<float>(i) * (kRowHeight + kGap) - kRowHeight / 2;
        SceneObject& row =
            ui::rect(*List, "Product" + std::to_string(p.ProductId), {0, 1}, {1, 1}, {0, y}, {0, kRowHeight});
        ui::image(row, ui::palette().panel, "RoundedRect");
        Text& name = ui::text(ui::rect(row, "Name", {0, 0}, {0.7f, 1}, {24, 0}, {-24, 0}), p.ProductName, 30,
                              ui::palette().snow, true);
        name.alignment = TextAnchor::MiddleLeft;
        Text& owned = ui::text(ui::rect(row, "Owned", {0.7f, 0}, {1, 1}, {-24, 0}, {-24, 0}),
                               "Owned: " + std::to_string(p.PurchasedCount), 26, ui::palette().sun);
        owned.alignment = TextAnchor::MiddleRight;
    }
}

}  // namespace mischief
