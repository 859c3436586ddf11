// The ad service facade: the single entry point for adverts. Framework code tells it each
// advertising moment through class-wide operations that return at once; the moment's settings
// decide what is shown. One instance lives from the first scene on (later duplicates remove
// themselves); it applies the frame-rate settings, writes "TotalLevels", decides which information
// dialogs to show and serves the adverts through an AdService (the local test-ads provider).
// The prank, player and mission code never call it.
#pragma once

#include <functional>
#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "framework/ads/AdSettings.h"
#include "framework/ads/AdvertisementEventType.h"
#include "framework/base/VAROBrand.h"

namespace mischief {

class AdService;
class TypeRegistry;

class AdInitializer : public Component {
  public:
    // ---- class-wide state that callers read ----
    static inline bool initialized = false;
    static inline bool DailyRewardCheck = false;
    static inline bool WillShowPrivacyDialogue = false;
    static inline bool WillShowInformationDialogue = false;
    static inline bool WillShowUpdateDialogueOnMainMenu = false;
    static inline std::string PrivacyDialogueText;
    static inline std::string PrivacyDialogueURL;
    static inline std::string InformationDialogueText;
    static inline std::string InformationDialogueHeading;
    static inline std::string UpdateDialogueText;
    static inline VAROBrand SelectedBrand;
    static inline Ref<AdInitializer> Instance;
    // Told the rating event of each moment that has one ("StartButtonPress", "GameStart", ...); the
    // rating prompt listens here.
    static inline std::function<void(const std::string&)> RatingEventListener;

    // ---- advertising moments ----
    static void ShowGameStartedAdd();
    static void ShowStartButtonPressAdd();
    static void ShowSelectionScreenEntredAd();
    static void ShowGamePlayStartAdd();
    static void ShowGamePausedAdd();
    static void ShowGameCompleteScreenAdd();
    static void ShowGameFaillScreenAdd();
    static void ShowBackToMainMenuScreenAdd();
    static void ShowMainMenuExitDialogueAdd();
    static void ShowGameplayExitDialogueAdd();
    // The moment's advert, then its cross-promotion icon if one is configured.
    static void ShowAdvertisement(AdvertisementEventType moment);

    // ---- other operations ----
    static void ShowBannerView();
    static void HideBannerView();
    static bool CanShowRewardedVideo();
    // `callback` gets true only for a video watched to the end; false when skipped, failed or none ready.
    static void ShowRewardedVideo(std::function<void(bool)> callback);
    // A finished video adds 1000 to "TotalCoins".
    static void ShowRewardedVideoGetCoins();
    static void PrivacyPolicyButtonPress();
    static void RateUsButtonPress();
    static void ShowCBMoreApps();
    static void StoreSceneEntred();

    // The application's page in the store: the brand's app-page address and the package identifier.
    static std::string StorePageURL();
    static const AdSettings& Settings();
    // The service the facade shows adverts with: the instance's, or the one a test put in.
    static AdService* Service();
    static void setServiceForTesting(AdService* service);
    // Forgets every class-wide value (a new run in the same process: tests).
    static void resetClassState();

    static constexpr int kRewardedVideoCoins = 1000;

    void awake() override;
    void onDestroy() override;

    static void registerType(TypeRegistry& reg);

  private:
    void applySettings();
    void decideDialogues();

    bool duplicate_ = false;
    AdService* service_ = nullptr;
};

}  // namespace mischief
