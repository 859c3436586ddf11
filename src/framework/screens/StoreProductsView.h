// The store scenes' content: one row per product of the gameplay settings (name and how many the
// player owns) under List, and the coin and diamond balances. Entering tells the ad facade.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class Text;
class TypeRegistry;

class StoreProductsView : public Component {
  public:
    Ref<SceneObject> List;
    Ref<Text> CoinsLabel;
    Ref<Text> DiamondsLabel;
    Ref<Text> EmptyLabel;  // shown when the settings list no products

    void start() override;
    void Refresh();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
