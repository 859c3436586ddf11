// Rewarded video test button.
#include "framework/settings/RewardedVideoButton.h"

#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "platform/ui/Gui.h"

namespace mischief {

void RewardedVideoButton::registerType(TypeRegistry& reg) {
    reg.type<RewardedVideoButton>("RewardedVideoButton")
        .field("zoneId", &RewardedVideoButton::zoneId)
        .field("rewardQty", &RewardedVideoButton::rewardQty);
}

void RewardedVideoButton::onGUI() {
    // The local ad service has one rewarded placement; an empty zone id asks for none in particular.
    const bool ready = AdInitializer::CanShowRewardedVideo();
    if (!Gui::button(UiRect{10, 10, 250, 200}, ready ? "Show Ad" : "Waiting...")) return;
    AdInitializer::ShowRewardedVideo([](bool watched) {
        if (watched) Log::info("Incentivize User");
    });
}

}  // namespace mischief
