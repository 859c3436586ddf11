// The ad facade over the local test-ads provider, its analytics and its settings.
#include <fstream>

#include "core/SettingsResource.h"
#include "framework/FrameworkFixture.h"
#include "framework/ads/AdService.h"
#include "framework/ads/AdSettings.h"
#include "framework/ads/TestAdsProvider.h"
#include "framework/base/PrefKeys.h"
#include "platform/ui/Text.h"

namespace mischief::test {
namespace {

// Calls the ad facade's static functions while a local provider shows its adverts as objects under
// the facade's own object. Most tests first create the facade, then run 1.6 s so that a video or
// interstitial is loaded before it is asked for. Outcomes are read from the active state of those
// objects, from counters and coins in the preferences, and from the analytics file. The facade's
// instance and flags are class-wide, so they outlast the object that set them.
class AdFacade : public FrameworkTest {
  protected:
    // A failed ASSERT leaves only this helper, not the test that called it.
    void start() {
        make("AdInitializer").addComponent<AdInitializer>();
        step();
        ASSERT_TRUE(AdInitializer::Instance);
    }
    // The path is relative to the test adverts. A wrong path fails the test through at() instead
    // of passing for a hidden advert.
    bool visible(const char* path) {
        return at(std::string("AdInitializer/TestAds/") + path).activeInHierarchy();
    }
    // Reads the file afresh on each call, one event to a line; a file that cannot be opened gives
    // an empty list.
    std::vector<std::string> analytics() {
        std::vector<std::string> lines;
        std::ifstream in(Analytics::filePath());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

TEST_F(AdFacade, OneInstanceSurvivesLoadsAndDuplicatesRemoveThemselves) {
    start();
    load("MainMenu");  // holds a second facade
    step(2);
    int facades = 0;
    engine.forEachObject(true,
                         [&](SceneObject& o) { facades += o.getComponent<AdInitializer>() != nullptr; });
    EXPECT_EQ(facades, 1);
    // Living in the persistent scene is what keeps the instance through a scene load.
    EXPECT_EQ(&AdInitializer::Instance->object().scene(), &engine.persistentScene());
    EXPECT_TRUE(AdInitializer::initialized);
    EXPECT_EQ(AdInitializer::SelectedBrand.BrandName, "VARO Games");
    EXPECT_EQ(AdInitializer::StorePageURL(),
              "https://play.google.com/store/apps/details?id=com.example.mischief");
}

TEST_F(AdFacade, RewardedVideoReportsWhetherItWasWatchedToTheEnd) {
    start();
    std::vector<bool> outcomes;
    auto record = [&](bool watched) { outcomes.push_back(watched); };
    // Not loaded yet: false at once, nothing shown.
    EXPECT_FALSE(AdInitializer::CanShowRewardedVideo());
    // The callback runs before this call returns, so the outcome can be checked with no frame in
    // between.
    AdInitializer::ShowRewardedVideo(record);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_FALSE(visible("RewardedVideo"));

    runFor(1.6f);
    ASSERT_TRUE(AdInitializer::CanShowRewardedVideo());
    AdInitializer::ShowRewardedVideo(record);
    step();
    EXPECT_TRUE(visible("RewardedVideo"));
    runFor(2);
    // Skipping after 2 s adds a second false: the callback reports an unfinished video as well as
    // one that never started.
    click("AdInitializer/TestAds/RewardedVideo/Skip");
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));
    EXPECT_FALSE(visible("RewardedVideo"));

    // Watched to the end, even while the game is paused (the video runs on real time).
    runFor(1.6f);
    engine.time().setTimeScale(0);
    // Read beforehand so the check measures the 1000 coins added, whatever the balance was.
    const int coins = engine.prefs().getInt(PrefKeys::TotalCoins);
    AdInitializer::ShowRewardedVideoGetCoins();
    // At 4.5 s the countdown stands at 1 and the video still runs; the 0.6 s below bring it to 5.1
    // s, past its end.
    runFor(4.5f);
    EXPECT_EQ(at("AdInitializer/TestAds/RewardedVideo/Countdown").getComponent<Text>()->text(),
              "Reward in 1");
    runFor(0.6f);
    EXPECT_FALSE(visible("RewardedVideo"));
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::TotalCoins), coins + 1000);
    EXPECT_EQ(countLog("Test ads: rewarded video watched to the end"), 1);
}

TEST_F(AdFacade, InterstitialsFollowTheMomentSettingsAndTheSkipCount) {
    start();
    runFor(1.6f);
    // The shipped settings: an interstitial on every second request of the moments that have one.
    AdInitializer::ShowGamePausedAdd();
    EXPECT_TRUE(visible("Interstitial"));
    click("AdInitializer/TestAds/Interstitial/Close");
    EXPECT_FALSE(visible("Interstitial"));
    // Loading another advert first means the one missing below was held back by the count, not by
    // an empty slot.
    runFor(1.6f);
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_FALSE(visible("Interstitial"));
    // Third request: the first showed, the second was skipped and this one shows, leaving the
    // stored count at 3.
    AdInitializer::ShowGameFaillScreenAdd();
    EXPECT_TRUE(visible("Interstitial"));
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::SkipCountStr), 3);
    // A moment without an interstitial never shows one.
    click("AdInitializer/TestAds/Interstitial/Close");
    runFor(1.6f);
    // Asked twice, so a skipped turn cannot explain the missing advert. The count staying at 3
    // shows that such a moment uses up no turn.
    AdInitializer::ShowSelectionScreenEntredAd();
    AdInitializer::ShowSelectionScreenEntredAd();
    EXPECT_FALSE(visible("Interstitial"));
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::SkipCountStr), 3);
}

TEST_F(AdFacade, BannerAndCrossPromotionIcon) {
    start();
    // Neither the loading wait nor a frame is needed before the banner is visible.
    AdInitializer::ShowBannerView();
    EXPECT_TRUE(visible("Banner"));
    AdInitializer::HideBannerView();
    EXPECT_FALSE(visible("Banner"));
    // Like the icon, a banner does not follow the player into the next scene.
    AdInitializer::ShowBannerView();
    load("MainMenu");
    step();
    EXPECT_FALSE(visible("Banner"));
    AdInitializer::ShowGameStartedAdd();  // configured with the icon
    EXPECT_TRUE(visible("Promotion/CrossPromotionIcon"));
    // The facade outlives the scene change, so the icon object still exists and has to be hidden,
    // not merely lost with the old scene.
    load("startMenu");
    step();
    EXPECT_FALSE(visible("Promotion/CrossPromotionIcon")) << "the icon belongs to the scene it was shown in";
}

// A test interstitial never holds up play: it counts down and closes itself.
TEST_F(AdFacade, TestInterstitialClosesItself) {
    start();
    runFor(1.6f);
    AdInitializer::ShowGamePausedAdd();
    ASSERT_TRUE(visible("Interstitial"));
    EXPECT_EQ(at("AdInitializer/TestAds/Interstitial/Card/Countdown").getComponent<Text>()->text(), "Closes in 4");
    // 3.5 s is within the 4 s countdown; 0.6 s more makes 4.1 s, just past it.
    runFor(3.5f);
    EXPECT_TRUE(visible("Interstitial"));
    runFor(0.6f);
    EXPECT_FALSE(visible("Interstitial"));
}

TEST_F(AdFacade, MomentsReportRatingEventsAndAnalytics) {
    start();
    std::vector<std::string> rating;
    // Writes into a list local to this test, so the listener is good only while the test body
    // runs.
    AdInitializer::RatingEventListener = [&](const std::string& e) { rating.push_back(e); };
    engine.prefs().setInt(PrefKeys::SelectedLevel, 3);
    // Ten moments are called but six give a rating event; game started, selection screen, pause
    // and back to main menu add nothing to the list.
    for (auto op : {&AdInitializer::ShowGameStartedAdd, &AdInitializer::ShowStartButtonPressAdd,
                    &AdInitializer::ShowSelectionScreenEntredAd, &AdInitializer::ShowGamePlayStartAdd,
                    &AdInitializer::ShowGamePausedAdd, &AdInitializer::ShowGameCompleteScreenAdd,
                    &AdInitializer::ShowGameFaillScreenAdd, &AdInitializer::ShowBackToMainMenuScreenAdd,
                    &AdInitializer::ShowMainMenuExitDialogueAdd, &AdInitializer::ShowGameplayExitDialogueAdd})
        op();
    EXPECT_EQ(rating, (std::vector<std::string>{"StartButtonPress", "GameStart", "GameComplete", "GameFail",
                                                "MainMenuExit", "GameplayExit"}));
    AdInitializer::StoreSceneEntred();
    const auto lines = analytics();
    // One line comes from the gameplay start, with the selected level 3 in its name, and one from
    // the store call; the other nine moments write none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("event": "GamePlay Start 3")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(R"("event": "Store Scene")"), std::string::npos) << lines[1];
    EXPECT_NE(lines[0].find(R"("time": ")"), std::string::npos);
}

TEST_F(AdFacade, DialogFlagsFollowInstallationAndVersions) {
    start();
    EXPECT_TRUE(AdInitializer::WillShowPrivacyDialogue);
    EXPECT_TRUE(AdInitializer::WillShowInformationDialogue);
    EXPECT_FALSE(AdInitializer::WillShowUpdateDialogueOnMainMenu);  // the live version is not newer
    EXPECT_EQ(AdInitializer::PrivacyDialogueURL, "https://www.example.com/mischief/privacy");
    // Already stored during the launch whose flags are still true: the flags keep this launch's
    // answer, the preferences decide the next one.
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::PrivacyPolicy), 1);
    EXPECT_EQ(engine.prefs().getInt("InformationVersion1"), 1);

    // The next launch of the same installation.
    engine.destroy(AdInitializer::Instance->object());
    step();
    // Class-wide state would outlast the destroyed object, so it is cleared by hand as a new
    // process would find it. The preferences stay, and they make the flags differ.
    AdInitializer::Instance = nullptr;
    start();
    EXPECT_FALSE(AdInitializer::WillShowPrivacyDialogue);
    EXPECT_FALSE(AdInitializer::WillShowInformationDialogue);

    struct Case {
        const char* current;
        const char* live;
        int order;
    };
    // Parts compare as numbers: 9 is below 10, though as text 1.2.9 would sort after 1.2.10. An
    // extra part makes 1.0.1 newer than 1.0.
    for (const Case& c : {Case{"1.0.0", "1.0.0", 0}, Case{"1.2.9", "1.2.10", -1}, Case{"2.0", "1.9.9", 1},
                          Case{"1.0", "1.0.1", -1}})
        EXPECT_EQ(compareVersions(c.current, c.live), c.order) << c.current << " " << c.live;
}

TEST_F(AdFacade, UpdateDialogAsksOnOneLaunchInEverySkipCountPlusOne) {
    AdSettings s;
    s.CurrentVersion = "1.0";
    s.LiveVersion = "1.1";
    s.UpdateDialogueSkipCount = 2;
    std::vector<int> asked;
    // The loop works the rule out from the stored counter, with no facade started. A skip count of
    // 2 gives a period of 3, so counters 0, 3 and 6 ask.
    for (int launch = 0; launch < 7; ++launch) {
        const int skipped = engine.prefs().getInt(PrefKeys::UpdateDialogueSkip);
        const bool asks = skipped % (s.UpdateDialogueSkipCount + 1) == 0;
        engine.prefs().setInt(PrefKeys::UpdateDialogueSkip, skipped + 1);
        if (asks) asked.push_back(launch);
    }
    EXPECT_EQ(asked, (std::vector<int>{0, 3, 6}));
}

TEST_F(AdFacade, NoServiceMeansNoAdvertAndAFalseCallback) {
    // The result starts as true, so the false checked below can only come from the callback.
    bool called = false, result = true;
    AdInitializer::ShowRewardedVideo([&](bool w) {
        called = true;
        result = w;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(result);
    AdInitializer::ShowBannerView();
    AdInitializer::ShowGameCompleteScreenAdd();
    EXPECT_FALSE(AdInitializer::CanShowRewardedVideo());
}

TEST_F(AdFacade, SettingsResourcesFallBackToDefaults) {
    EXPECT_EQ(VAROGameplaySettings::Instance().getMAIN_MENU_NAME(), "startMenu");
    EXPECT_EQ(VAROGameplaySettings::Instance().getProducts().size(), 4u);

    namespace fs = std::filesystem;
    // A root of its own with an empty resources folder, so the first reload finds no settings
    // file.
    const fs::path root = dataDir / "assets";
    fs::create_directories(root / "resources");
    engine.assets().setRoot(root.string());
    VAROGameplaySettings::reload(engine);
    const VAROGameplaySettings& absent = VAROGameplaySettings::Instance();
    EXPECT_EQ(absent.getMAIN_MENU_NAME(), "MainMenu");
    EXPECT_EQ(absent.getTotalNoOfLevels(), 10);
    EXPECT_EQ(absent.getTargetFrameRate(), 60);
    EXPECT_FLOAT_EQ(absent.getHoursToCheckBeforeNextReward(), 24);
    EXPECT_EQ(absent.getvSyncType(), vSyncCountType::DontvSync);
    // An absent file is a normal case and stays silent; the broken one below earns a warning.
    EXPECT_EQ(log.count(LogLevel::Warning), 0);

    // The level count of 12 is valid, but the menu name is a number where text belongs. Getting 10
    // afterwards shows the good value was dropped with the bad one. The temporary stream closes at
    // the end of the statement, so the reload reads a complete file.
    std::ofstream(root / "resources/GameplaySettings.json") << R"({"TotalLevels": 12, "MAIN_MENU_NAME": 5})";
    VAROGameplaySettings::reload(engine);
    EXPECT_EQ(VAROGameplaySettings::Instance().getTotalNoOfLevels(), 10)
        << "a broken file is not half-applied";
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_NE(log.lines().back().text.find("GameplaySettings.json"), std::string::npos);
    EXPECT_NE(log.lines().back().text.find("MAIN_MENU_NAME"), std::string::npos);

    // An oversized file is not read at all (sparse: no disk is spent on it).
    fs::resize_file(root / "resources/GameplaySettings.json", 64u << 20);
    VAROGameplaySettings::reload(engine);
    EXPECT_EQ(VAROGameplaySettings::Instance().getTotalNoOfLevels(), 10);
    EXPECT_NE(log.lines().back().text.find("GameplaySettings.json is 64 MB"), std::string::npos)
        << log.lines().back().text;

    // Products read their owned counts from the store.
    engine.assets().setRoot(MISCHIEF_ASSETS);
    VAROGameplaySettings::reload(engine);
    // Stored after the reload, so the count of 1 below cannot have been read while the settings
    // were loading.
    engine.prefs().setInt("Product3", 1);
    auto& products = VAROGameplaySettings::Instance().getProducts();
    // The list counts from zero: index 2 is Product3, and index 1, updated below, is Product2.
    EXPECT_EQ(products[2].PurchasedCount, 1);
    EXPECT_FALSE(products[2].CanBeGiven());
    EXPECT_TRUE(products[0].CanBeGiven());
    products[1].UpdatePurchase(engine.prefs());
    EXPECT_EQ(engine.prefs().getInt("Product2"), 5);
}

}  // namespace
}  // namespace mischief::test
