// Test adverts drawn locally: interstitial card, banner strip, rewarded-video overlay, promo icon.
#include "framework/ads/TestAdsProvider.h"

#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/screens/BackKeyButton.h"
#include "platform/render/Shell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace mischief {

// Full-screen adverts above every scene canvas and dialog; the promotion icon above the scene's
// own canvas but under dialogs (sorting order 500), which must stay clickable over it.
static constexpr int kAdsSortingOrder = 1000;
static constexpr int kPromoSortingOrder = 100;

// "Closes in 3": whole seconds left, rounded up.
static std::string countdown(const char* what, double secondsLeft) {
    // Rounding up keeps the text from reaching 0 while time remains: 2.1 seconds shows 3 and 0.2
    // shows 1.
    return std::string(what) + " in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
}

void TestAdsProvider::registerType(TypeRegistry& reg) {
    reg.type<TestAdsProvider>("TestAdsProvider")
        .field("AdLoadSeconds", &TestAdsProvider::AdLoadSeconds)
        .field("RewardedVideoSeconds", &TestAdsProvider::RewardedVideoSeconds)
        .field("DeveloperPageURL", &TestAdsProvider::DeveloperPageURL)
        .field("InterstitialSeconds", &TestAdsProvider::InterstitialSeconds)
        .method("CloseInterstitial", &TestAdsProvider::CloseInterstitial)
        .method("SkipRewardedVideo", &TestAdsProvider::SkipRewardedVideo)
        .method("OpenCrossPromotion", &TestAdsProvider::OpenCrossPromotion);
}

// Unscaled time, so adverts load, count down and close even when the game is paused with a time
// scale of 0.
double TestAdsProvider::now() const {
    return engine().time().unscaledTime();
}

// Builds the hidden adverts first, then starts both load timers. With AdLoadSeconds at 1.5, an
// interstitial and a video become ready 1.5 seconds from now.
void TestAdsProvider::awake() {
    build();
    interstitialReadyAt_ = now() + AdLoadSeconds;
    videoReadyAt_ = now() + AdLoadSeconds;
}

// Creates the adverts once under this object and keeps references to them; showing and hiding
// later only switches them active or inactive.
void TestAdsProvider::build() {
    SceneObject& root = object();
    // A canvas already on the object is kept with its own sorting order; only a newly added one
    // gets the advert order.
    if (!root.getComponent<Canvas>()) root.addComponent<Canvas>()->sortingOrder = kAdsSortingOrder;

    // Banner: a strip along the bottom edge.
    SceneObject& banner = ui::rect(root, "Banner", {0, 0}, {1, 0}, {0, 0}, {0, 84}, {0.5f, 0});
    ui::image(banner, {0.07f, 0.07f, 0.09f, 0.95f});
    SceneObject& badge = ui::rect(banner, "Badge", {0, 0.5f}, {0, 0.5f}, {54, 0}, {64, 40});
    ui::image(badge, ui::palette().sun, "RoundedRect");
    ui::text(ui::fill(badge, "Label"), "AD", 22, ui::palette().night, true);
    ui::text(ui::fill(banner, "Label"), "Test Ad  -  banner placement", 26, ui::palette().snow);
    banner.setActive(false);
    banner_ = &banner;

    // Cross-promotion icon, on the right edge, under the full-screen adverts and the dialogs.
    SceneObject& promo = ui::fill(root, "Promotion");
    Canvas* promoCanvas = promo.addComponent<Canvas>();
    // Without the override this nested canvas would sort with its parent, and the icon would cover
    // the dialogs.
    promoCanvas->overrideSorting = true;
    promoCanvas->sortingOrder = kPromoSortingOrder;
    Button& icon = ui::button(
        promo, "CrossPromotionIcon", "NEW\nGAME", {1, 0.5f}, {-80, 0}, {120, 120}, ui::palette().teal,
        [this] { OpenCrossPromotion(); }, 24);
    // Only the icon is switched off. Its canvas object stays active, so showing the icon needs
    // just this one switch.
    icon.object().setActive(false);
    icon_ = &icon.object();

    // Interstitial: a full-screen card with a close button.
    SceneObject& inter = ui::fill(root, "Interstitial");
    ui::image(inter, {0, 0, 0, 0.86f});
    SceneObject& card = ui::rect(inter, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 500});
    ui::image(card, ui::palette().panel, "RoundedRect");
    ui::text(ui::rect(card, "Title", {0.5f, 1}, {0.5f, 1}, {0, -90}, {700, 80}), "Test Ad", 56, ui::palette().sun,
             true);
    interstitialBody_ = &ui::text(ui::rect(card, "Body", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {700, 140}),
                                  "Interstitial", 30, ui::palette().snow);
    interstitialCountdown_ =
        &ui::text(ui::rect(card, "Countdown", {0.5f, 0}, {0.5f, 0}, {0, 150}, {700, 40}), "", 24, ui::palette().snow);
    Button& close = ui::button(inter, "Close", "Close", {0.5f, 0.5f}, {0, -170}, {260, 84}, ui::palette().red,
                               [this] { CloseInterstitial(); });
    // Over everything, an advert is what the back key closes first (a video is skipped, unrewarded).
    inter.addComponent<BackKeyButton>()->Target = &close;
    inter.setActive(false);
    interstitial_ = &inter;

    // Rewarded video: countdown, progress bar and a skip button.
    SceneObject& video = ui::fill(root, "RewardedVideo");
    ui::image(video, {0.02f, 0.02f, 0.05f, 0.96f});
    ui::text(ui::rect(video, "Title", {0.5f, 1}, {0.5f, 1}, {0, -110}, {900, 90}), "Rewarded Video (Test Ad)",
             52, ui::palette().sun, true);
    videoCountdown_ = &ui::text(ui::rect(video, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {800, 80}),
                                "Reward in 5", 40, ui::palette().snow);
    SceneObject& bar = ui::rect(video, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {700, 28});
    ui::image(bar, ui::palette().panel, "RoundedRect");
    SceneObject& fillObj = ui::fill(bar, "Fill");
    Image& fillImage = ui::image(fillObj, ui::palette().teal);
    fillImage.type = ImageType::Filled;
    fillImage.fillMethod = FillMethod::Horizontal;
    // Starts empty; update() raises it to 1 as the video plays.
    fillImage.fillAmount = 0;
    videoFill_ = &fillImage;
    Button& skip = ui::button(video, "Skip", "Skip", {1, 1}, {-130, -70}, {200, 76}, ui::palette().red,
                              [this] { SkipRewardedVideo(); });
    video.addComponent<BackKeyButton>()->Target = &skip;
    video.setActive(false);
    video_ = &video;
}

// Drives what happens without a tap: the interstitial's timeout, the video's progress, and the
// removal of the banner and icon once the active scene changes. The interstitial runs to a fixed
// closing time, while the video counts its remaining seconds down frame by frame.
void TestAdsProvider::update() {
    // A test advert must not hold up play: it closes itself, counting down on screen.
    if (interstitial_ && interstitial_->activeSelf()) {
        const double left = interstitialClosesAt_ - now();
        if (left <= 0)
            CloseInterstitial();
        else if (interstitialCountdown_)
            interstitialCountdown_->setText(countdown("Closes", left));
    }
    // The banner belongs to the scene that asked for it.
    if (banner_ && banner_->activeSelf() && scenes().activeBuildIndex() != bannerScene_) banner_->setActive(false);
    // A stored callback is what marks a video as playing, so no separate flag has to be kept in
    // step.
    if (videoDone_) {
        videoLeft_ -= engine().time().unscaledDeltaTime();
        if (videoLeft_ <= 0) {
            // Reaching zero is the only path that reports the video as watched.
            finishVideo(true);
        } else {
            if (videoCountdown_)
                videoCountdown_->setText(countdown("Reward", videoLeft_));
            // With a 5 second video and 2 seconds left the bar stands at 1 - 2/5 = 0.6. This
            // branch runs only while time is left.
            if (videoFill_) videoFill_->fillAmount = 1 - videoLeft_ / RewardedVideoSeconds;
        }
    }
    // The icon belongs to the scene it was shown in.
    if (icon_ && icon_->activeSelf() && scenes().activeBuildIndex() != iconScene_) icon_->setActive(false);
}

// Ready once the load time has passed and no interstitial is on screen. The second test is needed
// because the ready time is moved forward only on closing, not on showing.
bool TestAdsProvider::isInterstitialReady() const {
    return now() >= interstitialReadyAt_ && !(interstitial_ && interstitial_->activeSelf());
}

// Leaves the screen untouched and returns false when nothing is ready. Otherwise it fills in the
// card, shows it and sets the time at which update() will close it.
bool TestAdsProvider::showInterstitial(const std::string& caption) {
    if (!isInterstitialReady()) {
        Log::info("Test ads: no interstitial ready for " + caption);
        return false;
    }
    if (interstitialBody_) interstitialBody_->setText("Placement: " + caption);
    if (interstitial_) interstitial_->setActive(true);
    interstitialClosesAt_ = now() + InterstitialSeconds;
    // Writes the first count now, so the card does not show the empty or old text until the next
    // update.
    if (interstitialCountdown_)
        interstitialCountdown_->setText(countdown("Closes", InterstitialSeconds));
    Log::info("Test ads: interstitial shown for " + caption);
    return true;
}

// Reached from the Close button and from the timeout in update(). The guard makes a repeated call
// harmless to the load timer, which would otherwise start again.
void TestAdsProvider::CloseInterstitial() {
    if (!interstitial_ || !interstitial_->activeSelf()) return;
    interstitial_->setActive(false);
    // The next load starts at closing. A card shown at second 10 and left for its 4 seconds closes
    // at 14, and with a 1.5 second load the next is ready at 15.5.
    interstitialReadyAt_ = now() + AdLoadSeconds;
    Log::info("Test ads: interstitial closed");
}

void TestAdsProvider::showBanner() {
    if (!banner_) return;
    banner_->setActive(true);
    // Remembers the scene that asked, so update() can hide the banner when another becomes active.
    // Asking again from a new scene moves the banner to that scene.
    bannerScene_ = scenes().activeBuildIndex();
}

void TestAdsProvider::hideBanner() {
    if (banner_) banner_->setActive(false);
}

bool TestAdsProvider::isBannerShown() const {
    return banner_ && banner_->activeSelf();
}

// False while a video plays, and afterwards until the next load time has passed.
bool TestAdsProvider::isRewardedVideoReady() const {
    return !videoDone_ && now() >= videoReadyAt_;
}

// Starts the overlay and keeps `done` until finishVideo() answers it. A request that finds no
// video ready is answered with false before this call returns, so callers must be prepared for an
// immediate callback.
void TestAdsProvider::showRewardedVideo(std::function<void(bool)> done) {
    if (!isRewardedVideoReady()) {
        Log::info("Test ads: no rewarded video ready");
        if (done) done(false);
        return;
    }
    // An empty callback is replaced by one that does nothing, because update() and
    // SkipRewardedVideo() take an empty videoDone_ to mean that no video is playing.
    videoDone_ = done ? std::move(done) : [](bool) {};
    videoLeft_ = RewardedVideoSeconds;
    // Clears the progress left by the previous video before the overlay appears.
    if (videoFill_) videoFill_->fillAmount = 0;
    if (videoCountdown_)
        videoCountdown_->setText(countdown("Reward", videoLeft_));
    if (video_) video_->setActive(true);
    Log::info("Test ads: rewarded video started");
}

void TestAdsProvider::SkipRewardedVideo() {
    // A skip with no video playing does nothing, so a video is not answered twice.
    if (videoDone_) finishVideo(false);
}

// The common end of a watched and a skipped video: it resets the state, hides the overlay, starts
// the next load, and only then reports the result.
void TestAdsProvider::finishVideo(bool watched) {
    // The callback is moved to a local so that the provider is already idle when it runs, and code
    // inside it can query or request adverts again.
    auto done = std::move(videoDone_);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly to mark the
    // video as over.
    videoDone_ = nullptr;
    if (video_) video_->setActive(false);
    videoReadyAt_ = now() + AdLoadSeconds;
    Log::info(watched ? "Test ads: rewarded video watched to the end" : "Test ads: rewarded video skipped");
    if (done) done(watched);
}

void TestAdsProvider::showCrossPromotionIcon() {
    if (!icon_) return;
    icon_->setActive(true);
    // update() compares this with the active scene and hides the icon once they differ.
    iconScene_ = scenes().activeBuildIndex();
}

// The icon stays: a tap opens the page and the player comes back to the same screen.
void TestAdsProvider::OpenCrossPromotion() {
    if (DeveloperPageURL.empty()) {
        Log::info("Test ads: no developer page is configured for the promotion icon");
        return;
    }
    Shell::openURL(DeveloperPageURL);
}

// Reuses the interstitial card with its own caption. The result is dropped, so when no
// interstitial is ready nothing appears and only the log tells.
void TestAdsProvider::showMoreApps() {
    showInterstitial("More games from the makers of this game");
}

}  // namespace mischief
