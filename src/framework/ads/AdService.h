// What the ad facade asks of an ad network: interstitials, a banner, rewarded videos, a
// cross-promotion icon and a more-apps wall. The facade owns the choice of what each moment shows;
// a service only shows it. Every call returns at once.
#pragma once

#include <functional>
#include <string>

namespace mischief {

class AdService {
  public:
    virtual ~AdService() = default;

    virtual bool isInterstitialReady() const = 0;
    // False when none is ready (nothing is shown then). `caption` names the moment.
    virtual bool showInterstitial(const std::string& caption) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual bool isBannerShown() const = 0;
    virtual bool isRewardedVideoReady() const = 0;
    // `done` gets true only for a video watched to the end; false when skipped or none is ready.
    virtual void showRewardedVideo(std::function<void(bool)> done) = 0;
    virtual void showCrossPromotionIcon() = 0;
    virtual void showMoreApps() = 0;
};

}  // namespace mischief
