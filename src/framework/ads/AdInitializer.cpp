// Ad service facade: moments, banner, rewarded video, links, the dialog decisions at start.
#include "framework/ads/AdInitializer.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/SettingsResource.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdService.h"
#include "framework/ads/TestAdsProvider.h"
#include "framework/base/Analytics.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROGameplaySettings.h"
#include "framework/rewards/Wallet.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Shell.h"

namespace mischief {

namespace {

// Built on first use, so Settings() gives default values before awake() has loaded the real ones,
// and the reference stays valid for the whole run.
AdSettings& settingsStore() {
    static AdSettings s;
    return s;
}

// Returns a reference to the pointer, so setServiceForTesting() and resetClassState() can assign
// through the call.
AdService*& testService() {
    static AdService* s = nullptr;
    return s;
}

// The rating prompt's event for each moment; empty for none.
const char* ratingEventOf(AdvertisementEventType moment) {
    // The names do not match the moments one to one: GameplayStart gives "GameStart", while the
    // GameStart moment itself has no rating event and falls to the empty string.
    switch (moment) {
        case AdvertisementEventType::PlayButtonPress:
            return "StartButtonPress";
        case AdvertisementEventType::GameplayStart:
            return "GameStart";
        case AdvertisementEventType::GameComplete:
            return "GameComplete";
        case AdvertisementEventType::GameFail:
            return "GameFail";
        case AdvertisementEventType::MainMenuExitDialogue:
            return "MainMenuExit";
        case AdvertisementEventType::GameplayExitDialogue:
            return "GameplayExit";
        default:
            return "";
    }
}

}  // namespace

void AdInitializer::registerType(TypeRegistry& reg) {
    // Registers the reset function with the type, since the static members outlive any single
    // instance.
    reg.type<AdInitializer>("AdInitializer").classState(&AdInitializer::resetClassState);
}

const AdSettings& AdInitializer::Settings() {
    return settingsStore();
}

// A service put in for testing wins over the instance's own. The result is null before awake() has
// finished setting up and after the instance is destroyed, so callers check it.
AdService* AdInitializer::Service() {
    if (testService()) return testService();
    AdInitializer* i = Instance.get();
    return i ? i->service_ : nullptr;
}

void AdInitializer::setServiceForTesting(AdService* service) {
    testService() = service;
}

// Clearing Instance lets the next component to wake become the instance, and makes onDestroy() of
// the former one return without touching the new state.
void AdInitializer::resetClassState() {
    initialized = false;
    DailyRewardCheck = false;
    WillShowPrivacyDialogue = WillShowInformationDialogue = WillShowUpdateDialogueOnMainMenu = false;
    PrivacyDialogueText.clear();
    PrivacyDialogueURL.clear();
    InformationDialogueText.clear();
    InformationDialogueHeading.clear();
    UpdateDialogueText.clear();
    SelectedBrand = VAROBrand{};
    Instance = nullptr;
    RatingEventListener = nullptr;
    settingsStore() = AdSettings{};
    testService() = nullptr;
}

// The order matters: settings are loaded, then applied, then the dialogs are decided, and the
// provider comes last because it takes values from the settings and the selected brand.
void AdInitializer::awake() {
    if (Instance && Instance.get() != this) {
        // Marks this component so that its onDestroy() leaves the class-wide state to the
        // surviving instance.
        duplicate_ = true;
        Log::info("Destroying " + object().name());
        engine().destroy(object());
        return;
    }
    Instance = this;
    // Detached before being kept across scene loads, so that it does not go away together with a
    // parent from the scene.
    if (object().transform().parent()) object().transform().setParent(nullptr);
    engine().dontDestroyOnLoad(object());

    settingsStore() = SettingsResource<AdSettings>::load(engine(), "AdSettings");
    applySettings();
    decideDialogues();

    // The adverts draw on a child canvas that travels with this object.
    SceneObject& ads = object().scene().createObject("TestAds", &object());
    // Kept inactive while the provider is added and given its values; it is activated only when
    // they are all set.
    ads.setActive(false);
    auto* provider = ads.addComponent<TestAdsProvider>();
    provider->AdLoadSeconds = Settings().AdLoadSeconds;
    provider->RewardedVideoSeconds = Settings().RewardedVideoSeconds;
    provider->DeveloperPageURL = SelectedBrand.DeveloperPageURL;
    ads.setActive(true);
    service_ = provider;

    initialized = true;
    Log::info("Ad service initialised (test adverts, app id " + Settings().AppId + ")");
}

void AdInitializer::onDestroy() {
    // Only the live instance may clear the shared state. The provider is a component of the child
    // object, so the pointer is dropped here and not deleted.
    if (duplicate_ || Instance.get() != this) return;
    Instance = nullptr;
    service_ = nullptr;
    initialized = false;
}

void AdInitializer::applySettings() {
    VAROGameplaySettings& g = VAROGameplaySettings::Instance();
    QualitySettings::setVSyncCount(static_cast<int>(g.getvSyncType()));
    QualitySettings::setTargetFrameRate(g.getTargetFrameRate());
    // Written to the preferences so that other code can read the level count without the settings
    // object.
    prefs().setInt(PrefKeys::TotalLevels, g.getTotalNoOfLevels());

    const AdSettings& s = Settings();
    // An index below 0 or past the end of the list selects an empty brand. With two brands, 0 and
    // 1 are valid and 2 gives the empty one.
    SelectedBrand = s.SelectedBrandIndex >= 0 && s.SelectedBrandIndex < static_cast<int>(s.Brands.size())
                        ? s.Brands[s.SelectedBrandIndex]
                        : VAROBrand{};
    PrivacyDialogueText = s.PrivacyDialogueText;
    PrivacyDialogueURL = s.PrivacyDialogueURL;
    InformationDialogueText = s.InformationDialogueText;
    InformationDialogueHeading = s.InformationDialogueHeading;
    UpdateDialogueText = s.UpdateDialogueText;
}

// The preferences are written when the decision is made, not when a dialog is shown, so a dialog
// counts as used up even if the menu never displays it.
void AdInitializer::decideDialogues() {
    const AdSettings& s = Settings();
    Preferences& p = prefs();
    WillShowPrivacyDialogue = false;
    if (s.ShowPrivacyDialogue && p.getInt(PrefKeys::PrivacyPolicy) == 0) {
        WillShowPrivacyDialogue = true;
        p.setInt(PrefKeys::PrivacyPolicy, 1);
    }
    WillShowInformationDialogue = false;
    // The version is part of the key, so a new InformationVersion starts from an unused key and
    // the dialog is shown again.
    const std::string infoKey = PrefKeys::joined(PrefKeys::InformationVersion, s.InformationVersion);
    if (s.ShowInformationDialogue && p.getInt(infoKey) == 0) {
        WillShowInformationDialogue = true;
        p.setInt(infoKey, 1);
    }
    WillShowUpdateDialogueOnMainMenu = false;
    if (compareVersions(s.LiveVersion, s.CurrentVersion) > 0) {
        const int skipped = p.getInt(PrefKeys::UpdateDialogueSkip);
        // With a skip count of 2 the remainder is taken by 3: starts 0, 3 and 6 show the dialog,
        // and the two between are skipped. The counter moves on shown and skipped starts alike,
        // but only while the live version is the newer one.
        WillShowUpdateDialogueOnMainMenu = skipped % (s.UpdateDialogueSkipCount + 1) == 0;
        p.setInt(PrefKeys::UpdateDialogueSkip, skipped + 1);
    }
}

// The rating event and the analytics entry come before the service check, so they go out even when
// no advert can be shown.
void AdInitializer::ShowAdvertisement(AdvertisementEventType moment) {
    Log::info(std::string("Advertisement moment ") + advertisementEventName(moment));
    if (const std::string rating = ratingEventOf(moment); !rating.empty() && RatingEventListener)
        RatingEventListener(rating);
    // May be null; then there is no analytics entry and no interstitial, as both need the
    // preferences, but the cross-promotion icon can still show.
    Engine* engine = Engine::currentOrNull();
    if (moment == AdvertisementEventType::GameplayStart && engine)
        Analytics::logEvent("GamePlay Start " +
                            std::to_string(engine->prefs().getInt(PrefKeys::SelectedLevel)));

    AdService* service = Service();
    const AdMomentSetting* m = Settings().moment(moment);
    // A moment with no entry in the settings shows nothing.
    if (!service || !m) return;
    if (m->Advert == AdvertKind::Interstitial && engine) {
        Preferences& p = engine->prefs();
        const int requests = p.getInt(PrefKeys::SkipCountStr);
        p.setInt(PrefKeys::SkipCountStr, requests + 1);
        // One counter serves the interstitials of all moments. With a skip count of 1, requests 0
        // and 2 show an advert and request 1 does not, whichever moments they came from.
        if (requests % (Settings().InterstitialSkipCount + 1) == 0)
            service->showInterstitial(advertisementEventName(moment));
    }
    if (m->CrossPromotionIcon) service->showCrossPromotionIcon();
}

void AdInitializer::ShowGameStartedAdd() {
    ShowAdvertisement(AdvertisementEventType::GameStart);
}
// The wrappers give callers one named operation per moment; here the moment is PlayButtonPress,
// which also sends the "StartButtonPress" rating event.
void AdInitializer::ShowStartButtonPressAdd() {
    ShowAdvertisement(AdvertisementEventType::PlayButtonPress);
}
void AdInitializer::ShowSelectionScreenEntredAd() {
    ShowAdvertisement(AdvertisementEventType::SelectionScene);
}
void AdInitializer::ShowGamePlayStartAdd() {
    ShowAdvertisement(AdvertisementEventType::GameplayStart);
}
void AdInitializer::ShowGamePausedAdd() {
    ShowAdvertisement(AdvertisementEventType::GamePause);
}
void AdInitializer::ShowGameCompleteScreenAdd() {
    ShowAdvertisement(AdvertisementEventType::GameComplete);
}
void AdInitializer::ShowGameFaillScreenAdd() {
    ShowAdvertisement(AdvertisementEventType::GameFail);
}
// Leaving for the main menu is the GameplayHome moment in the settings.
void AdInitializer::ShowBackToMainMenuScreenAdd() {
    ShowAdvertisement(AdvertisementEventType::GameplayHome);
}
void AdInitializer::ShowMainMenuExitDialogueAdd() {
    ShowAdvertisement(AdvertisementEventType::MainMenuExitDialogue);
}
void AdInitializer::ShowGameplayExitDialogueAdd() {
    ShowAdvertisement(AdvertisementEventType::GameplayExitDialogue);
}

void AdInitializer::ShowBannerView() {
    if (AdService* s = Service()) s->showBanner();
}

void AdInitializer::HideBannerView() {
    if (AdService* s = Service()) s->hideBanner();
}

// False without a service, so a caller can use it alone to decide whether to offer a video.
bool AdInitializer::CanShowRewardedVideo() {
    AdService* s = Service();
    return s && s->isRewardedVideoReady();
}

void AdInitializer::ShowRewardedVideo(std::function<void(bool)> callback) {
    AdService* s = Service();
    if (!s) {
        Log::info("No ad service: no rewarded video");
        // Without a service the callback runs before this function returns, so a caller must be
        // ready for the answer at once.
        if (callback) callback(false);
        return;
    }
    s->showRewardedVideo(std::move(callback));
}

void AdInitializer::ShowRewardedVideoGetCoins() {
    ShowRewardedVideo([](bool watched) {
        if (!watched) return;
        // The engine is looked up when the video ends, not when it starts, since it may be gone by
        // then; in that case no coins are added.
        if (Engine* e = Engine::currentOrNull()) Wallet::addCoins(e->prefs(), kRewardedVideoCoins);
    });
}

void AdInitializer::PrivacyPolicyButtonPress() {
    // Uses the copy made by applySettings(), which is empty until the instance has woken.
    Shell::openURL(PrivacyDialogueURL);
}

std::string AdInitializer::StorePageURL() {
    // Joined without a separator, so the brand's address has to end where the package identifier
    // can follow directly.
    return SelectedBrand.AppPageURL + Settings().PackageIdentifier;
}

void AdInitializer::RateUsButtonPress() {
    Shell::openURL(StorePageURL());
}

void AdInitializer::ShowCBMoreApps() {
    if (AdService* s = Service()) s->showMoreApps();
}

void AdInitializer::StoreSceneEntred() {
    Analytics::logEvent("Store Scene");
}

}  // namespace mischief
