// A test button drawn in the immediate-mode GUI: "Show Ad" while the ad service has a rewarded
// video ready for `zoneId` (empty: any placement), "Waiting..." otherwise. Pressing it plays the
// video through the ad facade; a video watched to the end logs "Incentivize User".
#pragma once

#include <string>

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class RewardedVideoButton : public Component {
  public:
    std::string zoneId;
    int rewardQty = 250;  // kept for scenes that set it; nothing reads it

    void onGUI() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
