// Advert test scene buttons.
#include "framework/ads/AdsTestButtons.h"

#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "platform/ui/Text.h"

namespace mischief {

// Turns taps in the advert test scene into calls on the AdInitializer facade, with the handlers
// registered by name. Moments arrive as plain integers and are range-checked before the cast to
// the enumeration. A rewarded video reports back through a callback that writes its outcome on
// ResultLabel, which may be unset.
void AdsTestButtons::registerType(TypeRegistry& reg) {
    reg.type<AdsTestButtons>("AdsTestButtons")
        .field("ResultLabel", &AdsTestButtons::ResultLabel)
        .method("ShowMoment", &AdsTestButtons::ShowMoment)
        .method("ShowRewardedVideo", &AdsTestButtons::ShowRewardedVideo)
        .method("ShowBanner", &AdsTestButtons::ShowBanner)
        .method("HideBanner", &AdsTestButtons::HideBanner);
}

void AdsTestButtons::ShowMoment(int moment) {
    // Accepts 1 to 10; 0 (Default) and 11 are logged and dropped.
    if (moment < static_cast<int>(AdvertisementEventType::GameStart) ||
        moment > static_cast<int>(AdvertisementEventType::GameplayExitDialogue)) {
        Log::warning("AdsTestButtons: no advertising moment " + std::to_string(moment));
        return;
    }
    AdInitializer::ShowAdvertisement(static_cast<AdvertisementEventType>(moment));
}

void AdsTestButtons::ShowRewardedVideo() {
    if (!AdInitializer::CanShowRewardedVideo()) {
        if (ResultLabel) ResultLabel->setText("No video ready yet");
        return;
    }
    // Set before the request, so an outcome delivered during the call is not overwritten by this
    // text.
    if (ResultLabel) ResultLabel->setText("Playing...");
    // The callback captures the label rather than this component, so it does not depend on the
    // component when the video ends.
    Ref<Text> label = ResultLabel;
    AdInitializer::ShowRewardedVideo([label](bool watched) {
        if (label) label->setText(watched ? "Watched to the end: reward given" : "Skipped: no reward");
    });
}

void AdsTestButtons::ShowBanner() {
    AdInitializer::ShowBannerView();
}

void AdsTestButtons::HideBanner() {
    AdInitializer::HideBannerView();
}

}  // namespace mischief
