// The ad service of a test-ads build: no network, every advert drawn locally on its own canvas
// (above everything else) that lives with the facade across scene loads. An interstitial is a
// full-screen card with a close button; the banner is a strip along the bottom; a rewarded video is
// an overlay with a countdown, a progress bar and a skip button. Adverts become ready a short
// (real-time) load after the start and after each showing. The cross-promotion icon opens the
// maker's page and goes away with the scene it was shown in.
#pragma once

#include <functional>
#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "framework/ads/AdService.h"

namespace mischief {

class Button;
class Image;
class Text;
class TypeRegistry;

class TestAdsProvider : public Component, public AdService {
  public:
    float AdLoadSeconds = 1.5f;
    float RewardedVideoSeconds = 5;
    float InterstitialSeconds = 4;  // a shown interstitial closes itself after this (unscaled)
    std::string DeveloperPageURL;

    void awake() override;
    void update() override;

    bool isInterstitialReady() const override;
    bool showInterstitial(const std::string& caption) override;
    void showBanner() override;
    void hideBanner() override;
    bool isBannerShown() const override;
    bool isRewardedVideoReady() const override;
    void showRewardedVideo(std::function<void(bool)> done) override;
    void showCrossPromotionIcon() override;
    void showMoreApps() override;

    // Buttons of the adverts.
    void CloseInterstitial();
    void SkipRewardedVideo();
    void OpenCrossPromotion();

    static void registerType(TypeRegistry& reg);

  private:
    double now() const;
    void finishVideo(bool watched);
    void build();

    Ref<SceneObject> banner_, interstitial_, video_, icon_;
    Ref<Text> interstitialBody_, interstitialCountdown_, videoCountdown_;
    Ref<Image> videoFill_;
    double interstitialReadyAt_ = 0;
    double interstitialClosesAt_ = 0;
    int bannerScene_ = -1;
    double videoReadyAt_ = 0;
    float videoLeft_ = 0;
    std::function<void(bool)> videoDone_;
    int iconScene_ = -1;
};

}  // namespace mischief
