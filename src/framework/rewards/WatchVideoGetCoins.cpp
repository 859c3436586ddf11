// Rewarded-video offer.
#include "framework/rewards/WatchVideoGetCoins.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"

namespace mischief {

// Keeps the offer object's visibility in step with the ad service's readiness, asked anew in each
// lateUpdate, and starts the video through the registered method.
void WatchVideoGetCoins::registerType(TypeRegistry& reg) {
    reg.type<WatchVideoGetCoins>("WatchVideoGetCoins")
        .field("UI", &WatchVideoGetCoins::UI)
        .field("CanShow", &WatchVideoGetCoins::CanShow)
        .method("WatchVideoAndGetCoins", &WatchVideoGetCoins::WatchVideoAndGetCoins);
}

void WatchVideoGetCoins::lateUpdate() {
    if (!UI) return;
    CanShow = AdInitializer::CanShowRewardedVideo();
    // Acts just on a change, so setActive isn't called again every frame.
    if (UI->activeSelf() != CanShow) UI->setActive(CanShow);
}

void WatchVideoGetCoins::WatchVideoAndGetCoins() {
    AdInitializer::ShowRewardedVideoGetCoins();
}

}  // namespace mischief
