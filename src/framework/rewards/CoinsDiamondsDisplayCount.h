// Shows the coin and diamond balances, kept current every frame.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Text;
class TypeRegistry;

class CoinsDiamondsDisplayCount : public Component {
  public:
    Ref<Text> CoinsCountDisplay;     // optional
    Ref<Text> DiamondsCountDisplay;  // optional

    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
