// The privacy dialog: its text comes from the ad facade; Done closes it, PrivacyButtonPress opens
// the privacy address first.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Text;
class TypeRegistry;

class PrivacyPolicyHandler : public Component {
  public:
    Ref<::mischief::Text> Text;

    void awake() override;
    void Done();
    void PrivacyButtonPress();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
