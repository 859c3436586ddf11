// The back key, the exit dialogs and the framework's gameplay screens.
#include "core/SceneLoader.h"
#include "framework/FrameworkFixture.h"
#include "framework/ads/TestAdsProvider.h"
#include "framework/base/PrefKeys.h"
#include "framework/screens/BackHandler.h"
#include "framework/screens/ExitButtonGameplayHandler.h"
#include "framework/screens/GamePlaySceneBackHandler.h"
#include "framework/screens/MainMenuBackHandler.h"

namespace mischief::test {
namespace {

using BackKey = FrameworkTest;

// One key both opens and closes the dialog, and the handler decides by whether
// ExitDialogueInstance still refers to a live object. The test walks through open, close by key,
// close by button, and quit.
TEST_F(BackKey, MainMenuBackKeyTogglesTheExitDialogAndTheTimeScale) {
    skipFirstLaunchDialogs();  // no first-launch dialogs for the key to close first
    // Marks the daily check as already done for this run, so loading the menu does not put the
    // reward dialog on top, where the back key would reach it first.
    AdInitializer::DailyRewardCheck = true;
    load("MainMenu");
    auto* handler = at("MenuLogic").getComponent<MainMenuBackHandler>();
    pressBack();
    ASSERT_TRUE(handler->ExitDialogueInstance);
    EXPECT_EQ(handler->ExitDialogueInstance->name(), "MainMenuExitDialogue(Clone)");
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.01f);
    EXPECT_EQ(countLog("Exit Dialogue"), 1);
    EXPECT_EQ(countLog("Advertisement moment MainMenuExitDialogue"), 1);

    // While it is open the game creeps: a real second is a hundredth of a game second.
    const double before = engine.time().time();
    // runFor() counts real seconds: one second at a scale of 0.01 moves game time by 0.01. The
    // tolerance leaves room for the frames not adding up exactly.
    runFor(1);
    EXPECT_NEAR(engine.time().time() - before, 0.01, 0.002);

    pressBack();
    EXPECT_FALSE(handler->ExitDialogueInstance);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
    // Both presses are logged, the one that opened the dialog and the one that closed it.
    EXPECT_EQ(countLog("Escape Button Pressed"), 2);
    EXPECT_EQ(countLog("Destroy Exit Dialogue"), 1);

    // Closed by its own "no" button, the dialog counts as gone: the back key opens a new one.
    pressBack();
    click("MainMenuExitDialogue(Clone)/Card/No");
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
    // Lets the closed dialog be cleared away before the next press. If the handler still took it
    // for open, that press would count as a close and no new dialog would appear.
    step();
    pressBack();
    EXPECT_TRUE(handler->ExitDialogueInstance);
    // Three openings: the first press, the press after the key closed it, and the press after
    // "No". The closing press adds no line.
    EXPECT_EQ(countLog("Instantiating Exit Dialogue"), 3);

    // "Yes" quits.
    click("MainMenuExitDialogue(Clone)/Card/Yes");
    // Quitting only raises a request in the engine, so the test can go on and inspect the log.
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(countLog("Quting Application"), 1);
}

// The back key closes what is on top, one layer a press, and only then opens the exit dialog.
TEST_F(BackKey, PanelsOverTheMainMenuCloseOneAPressBeforeTheExitDialog) {
    skipFirstLaunchDialogs();
    AdInitializer::DailyRewardCheck = true;
    load("MainMenu");
    auto* handler = at("MenuLogic").getComponent<MainMenuBackHandler>();
    const std::string card = "SettingsPanel/Panel/Card";
    // Asks for visibility through all parents, because a panel may be closed by hiding an object
    // above the card while the card's own flag stays on.
    auto shown = [&](const std::string& path) { return at(path).activeInHierarchy(); };

    click("Canvas/Settings");
    // Two layers are now open, the controls help on top of the settings, so two presses are needed
    // before the exit dialog may appear.
    click(card + "/Buttons/Controls");
    ASSERT_TRUE(shown(card + "/ControlsHelp"));
    pressBack();
    EXPECT_FALSE(shown(card + "/ControlsHelp")) << "the controls help over the settings closes first";
    EXPECT_TRUE(shown(card));
    EXPECT_FALSE(handler->ExitDialogueInstance);
    pressBack();
    EXPECT_FALSE(shown(card)) << "then the settings";
    EXPECT_FALSE(handler->ExitDialogueInstance);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
    pressBack();
    EXPECT_TRUE(handler->ExitDialogueInstance) << "then the exit dialog opens";
    pressBack();
    EXPECT_FALSE(handler->ExitDialogueInstance);

    // A dialog put up over the settings closes first, by its own dismissing button.
    click("Canvas/Settings");
    for (const char* dialog : {"InformationDialogue", "UpdateDialogue", "RatingDialogue", "DailyRewardDialogue"}) {
        SCOPED_TRACE(dialog);
        // The Ref turns empty when its object is destroyed, which is what the check after the key
        // press relies on. A plain pointer would dangle there.
        Ref<SceneObject> d(&engine.instantiate(engine.loader().prefab(dialog)));
        // The new dialog gets a frame to start up before the key has to find it.
        step();
        pressBack();
        EXPECT_FALSE(d) << "the back key dismissed it";
        EXPECT_TRUE(shown(card)) << "the settings under it stay";
        EXPECT_FALSE(handler->ExitDialogueInstance);
        // A dialog that slows the game, as the rating prompt does, must have restored the scale
        // when the key dismisses it and not only when a button is clicked.
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
        step();
    }
    EXPECT_EQ(engine.prefs().getInt("TotalCoins"), 0) << "dismissing the daily reward claims nothing";

    // An advert over it all goes first.
    auto* ads = engine.findObjectOfType<TestAdsProvider>();
    ASSERT_NE(ads, nullptr);
    // The test advert needs some frames to become ready. The bound of 600 steps turns one that
    // does not load into a failed assertion instead of an endless loop.
    for (int i = 0; i < 600 && !ads->isInterstitialReady(); ++i) step();
    ASSERT_TRUE(ads->isInterstitialReady());
    ASSERT_TRUE(ads->showInterstitial("Test"));
    step();
    pressBack();
    // This press may take away the advert alone. The settings card below it needs a press of its
    // own.
    EXPECT_FALSE(find("AdInitializer/TestAds/Interstitial")->activeSelf());
    EXPECT_TRUE(shown(card));
    pressBack();
    EXPECT_FALSE(shown(card));
    // The one opening is the deliberate one near the start of the test. None of the later presses
    // fell through to the exit dialog.
    EXPECT_EQ(countLog("Instantiating Exit Dialogue"), 1);
}

// Over a paused game the settings close first and the game stays paused behind them.
TEST_F(BackKey, GameplaySettingsOverThePauseScreenCloseBeforeTheExitDialog) {
    engine.prefs().setInt(PrefKeys::SelectedLevel, 0);
    engine.prefs().setInt(PrefKeys::TotalLevels, 3);
    // Spelled with a small p this is the swimming scene, while the prank scene is loaded as
    // "GamePlay". Mixing up the two names opens the wrong screens.
    load("Gameplay");
    step();
    auto* handler = at("Screens").getComponent<GamePlaySceneBackHandler>();
    click("Canvas/PauseButton");
    click("Canvas/PauseScreen/Buttons/Settings");
    ASSERT_TRUE(at("SettingsPanel/Panel/Card").activeInHierarchy());
    pressBack();
    EXPECT_FALSE(at("SettingsPanel/Panel/Card").activeInHierarchy());
    EXPECT_TRUE(at("Canvas/PauseScreen").activeInHierarchy());
    EXPECT_FALSE(handler->ExitDialogueInstance);
    // 0.01 is the pause screen's own scale. Closing the settings must not set it to 1, or the game
    // would run on behind the pause screen.
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.01f);
    // The pause screen is not a layer that the key closes: with the settings gone, the next press
    // opens the exit dialog over it.
    pressBack();
    EXPECT_TRUE(handler->ExitDialogueInstance);
}

TEST_F(BackKey, OnScreenExitButtonOpensOneDialog) {
    skipFirstLaunchDialogs();  // no first-launch dialogs over the exit button
    AdInitializer::DailyRewardCheck = true;  // no daily reward dialog over the exit button
    load("MainMenu");
    click("Canvas/Exit");
    auto* handler = at("MenuLogic").getComponent<MainMenuBackHandler>();
    ASSERT_TRUE(handler->ExitDialogueInstance);
    // Calls the button's handler directly while the dialog is open. A second request must leave
    // the existing dialog as the only one.
    handler->GameExitButtonPressed();
    step();
    int dialogs = 0;
    // Counts live objects by name instead of asking the handler, whose single reference could not
    // reveal a second copy.
    for (auto& o : engine.activeScene().objects())
        dialogs += !o->isDestroyed() && o->name() == "MainMenuExitDialogue(Clone)";
    EXPECT_EQ(dialogs, 1);
}

TEST_F(BackKey, GameplayExitDialogLeavesForTheSettingsMainMenu) {
    SceneObject& o = make("Gameplay");
    // The handler gets its dialog prefab before the object is activated, so its start-up code does
    // not run on half-filled fields.
    o.setActive(false);
    auto* handler = o.addComponent<GamePlaySceneBackHandler>();
    handler->ExitDialogue = &engine.loader().prefab("GameplayExitDialogue");
    o.setActive(true);
    step();
    EXPECT_EQ(countLog("Advertisement moment GameplayStart"), 1);
    pressBack();
    ASSERT_TRUE(handler->ExitDialogueInstance);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.01f);
    EXPECT_EQ(
        at("GameplayExitDialogue(Clone)").getComponent<ExitButtonGameplayHandler>()->GameplayExitSceneName,
        "startMenu");
    click("GameplayExitDialogue(Clone)/Card/No");
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
    pressBack();
    click("GameplayExitDialogue(Clone)/Card/Yes");
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
    // Leaving is a two-step trip: the target's name is stored in the preferences, then the
    // "loading" scene opens and moves on to it. That is why the scene is checked once at once and
    // again after 1.5 seconds.
    EXPECT_EQ(engine.prefs().getString(PrefKeys::SceneToLoadName), "startMenu");
    EXPECT_EQ(sceneName(), "loading");
    EXPECT_EQ(countLog("Advertisement moment GameplayHome"), 1);
    // Two adverts for two openings, the one answered "No" and the one answered "Yes".
    EXPECT_EQ(countLog("Advertisement moment GameplayExitDialogue"), 2);
    runFor(1.5f);
    EXPECT_EQ(sceneName(), "startMenu");
}

// A dialog opened over a stopped game (pause, pass or fail menu) must leave it stopped when it
// closes, by its "no" button or by the back key.
TEST_F(BackKey, ClosingTheExitDialogGivesBackTheTimeScaleItFound) {
    SceneObject& o = make("Gameplay");
    o.setActive(false);
    auto* handler = o.addComponent<GamePlaySceneBackHandler>();
    handler->ExitDialogue = &engine.loader().prefab("GameplayExitDialogue");
    o.setActive(true);
    step();
    // The scales stand for a stopped, a paused and a running game. The 0 and 1 rows carry the
    // proof, since 0.01 equals the dialog's own scale and would look right even if nothing were
    // restored.
    for (const float found : {0.f, 0.01f, 1.f}) {
        SCOPED_TRACE(found);
        engine.time().setTimeScale(found);
        pressBack();
        ASSERT_TRUE(handler->ExitDialogueInstance);
        click("GameplayExitDialogue(Clone)/Card/No");
        EXPECT_FLOAT_EQ(engine.time().timeScale(), found);
        // The dialog closed by its button has to be gone before the next press, which is meant to
        // open a new one and not to close the old one.
        step();
        pressBack();
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.01f);
        pressBack();
        EXPECT_FALSE(handler->ExitDialogueInstance);
        EXPECT_FLOAT_EQ(engine.time().timeScale(), found);
        step();
    }
}

TEST_F(BackKey, MenusGoBackOneScene) {
    struct Case {
        const char* from;
        const char* to;
    };
    // The store and the product page have no fixed way back. They return to the scene named in
    // these preferences, so two different names show that each page reads its own key.
    engine.prefs().setString(PrefKeys::StoreBackScene, "LevelSelection");
    engine.prefs().setString(PrefKeys::ProductBackScene, "MainMenu");
    engine.prefs().setInt("LevelSelection", 1);  // seen before: no first-time help over it
    for (const Case& c :
         {Case{"LevelSelection", "MainMenu"}, Case{"startMenu", "MainMenu"}, Case{"Store", "LevelSelection"},
          Case{"ProductPurchase", "MainMenu"}, Case{"AdsTestScene", "MainMenu"}}) {
        SCOPED_TRACE(c.from);
        load(c.from);
        pressBack();
        runFor(1.5f);  // through the loading scene where the menu's back button goes that way
        EXPECT_EQ(sceneName(), c.to);
    }
}

// The level selection's first-time help is a layer of its own: the first press closes it.
TEST_F(BackKey, FirstTimeHelpClosesBeforeTheSelectionGoesBack) {
    // The "LevelSelection" preference is left unset here, unlike in the test above, and that is
    // what brings the first-time help up.
    load("LevelSelection");
    ASSERT_TRUE(at("Canvas/FirstTimeHelp").activeInHierarchy());
    pressBack();
    EXPECT_FALSE(at("Canvas/FirstTimeHelp").activeInHierarchy());
    EXPECT_EQ(sceneName(), "LevelSelection");
    pressBack();
    runFor(0.2f);
    EXPECT_EQ(sceneName(), "MainMenu");
}

// The framework gameplay screens, built in code.
class GameplayScreens : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The handler is handed only the cards. It finds the other three screens by name, so they
        // must exist under exactly these names before it is activated.
        for (const char* n : {"PauseScreen", "GameCompleteScreen", "GameFailScreen", "Cards"}) make(n);
        SceneObject& o = make("Screens");
        o.setActive(false);
        handler = o.addComponent<GameplayScreensHandler>();
        handler->RandomCardScreen = &at("Cards");
        o.setActive(true);
        step();
    }
    bool shown(const char* name) { return at(name).activeSelf(); }
    GameplayScreensHandler* handler = nullptr;
};

TEST_F(GameplayScreens, ScreensStartHiddenAndPausingTwiceAdvertisesOnce) {
    EXPECT_EQ(GameplayScreensHandler::Instance.get(), handler);
    EXPECT_FALSE(shown("PauseScreen"));
    EXPECT_FALSE(shown("GameCompleteScreen"));
    EXPECT_FALSE(shown("GameFailScreen"));
    handler->PauseButtonPressed();
    // With the pause screen already up, the second press does nothing more, so a double tap cannot
    // show two adverts.
    handler->PauseButtonPressed();
    EXPECT_TRUE(shown("PauseScreen"));
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.01f);
    EXPECT_EQ(countLog("Advertisement moment GamePause"), 1);
    handler->ResumeButtonPressed();
    EXPECT_FALSE(shown("PauseScreen"));
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
}

TEST_F(GameplayScreens, CompletingTheHighestOpenLevelUnlocksTheNext) {
    struct Case {
        int selected, unlocked, total, after;
    };
    // The count rises only when the level played is the last open one (selected + 1 == unlocked)
    // and more levels exist. Level 2 with 3 open gives 4, replaying level 0 leaves 3, and 10 of 10
    // stays at 10.
    for (const Case& c :
         {Case{2, 3, 10, 4}, Case{0, 3, 10, 3}, Case{8, 9, 10, 10}, Case{9, 10, 10, 10}, Case{0, 1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.selected << " " << c.unlocked << " " << c.total);
        EXPECT_EQ(GameplayScreensHandler::unlockedAfterCompleting(c.selected, c.unlocked, c.total), c.after);
        Preferences& p = engine.prefs();
        p.setInt(PrefKeys::SelectedLevel, c.selected);
        p.setInt(PrefKeys::UnlockedLevelsCount, c.unlocked);
        p.setInt(PrefKeys::TotalLevels, c.total);
        // Completion is ignored while this screen is showing, so the screen left over from the
        // previous case must be hidden or the next case would change nothing.
        at("GameCompleteScreen").setActive(false);
        GameplayScreensHandler::LevelDidCompleted();
        EXPECT_EQ(p.getInt(PrefKeys::UnlockedLevelsCount), c.after);
        EXPECT_TRUE(shown("GameCompleteScreen"));
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.01f);
        // Shown already: a second completion changes nothing.
        GameplayScreensHandler::ShowLevelCompleteScreen();
        EXPECT_EQ(p.getInt(PrefKeys::UnlockedLevelsCount), c.after);
    }
    // One advert for each of the five cases. The repeated completion inside the loop adds none.
    EXPECT_EQ(countLog("Advertisement moment GameComplete"), 5);
}

// Each level set counts its own open levels: a handler keyed to another set's count raises that
// one and leaves the prank levels' count as it was.
TEST_F(GameplayScreens, CompletingALevelRaisesOnlyTheHandlersOwnUnlockCount) {
    EXPECT_EQ(handler->UnlockKey, "UnlockedLevelsCount") << "the prank levels' key stays the default";
    Preferences& p = engine.prefs();
    // Changed after the handler has started, so this also needs the key to be read at the moment
    // of completion and not stored at start-up.
    handler->UnlockKey = "FishUnlockedLevels";
    p.setInt(PrefKeys::SelectedLevel, 0);
    p.setInt(PrefKeys::TotalLevels, 3);
    p.setInt(PrefKeys::UnlockedLevelsCount, 1);
    p.setInt(PrefKeys::FishUnlockedLevels, 1);
    GameplayScreensHandler::LevelDidCompleted();
    EXPECT_EQ(p.getInt(PrefKeys::FishUnlockedLevels), 2);
    EXPECT_EQ(p.getInt(PrefKeys::UnlockedLevelsCount), 1);
}

using ShippedGameplayScreens = FrameworkTest;

// The swimming scene's complete screen, in the frame it shows: the swim count is up, the prank
// count is untouched (no frame in which it is wrong and later put back).
TEST_F(ShippedGameplayScreens, FinishingASwimLevelLeavesThePrankUnlockCountAlone) {
    Preferences& p = engine.prefs();
    p.setInt(PrefKeys::SelectedLevel, 0);
    p.setInt(PrefKeys::TotalLevels, 3);
    p.setInt(PrefKeys::UnlockedLevelsCount, 1);
    p.setInt(PrefKeys::FishUnlockedLevels, 1);
    load("Gameplay");
    step();
    auto* handler = at("Screens").getComponent<GameplayScreensHandler>();
    ASSERT_NE(handler, nullptr);
    // The key comes from the scene's own data, not from the test. If the scene lost it, the
    // default would apply and swim levels would open prank levels.
    EXPECT_EQ(handler->UnlockKey, "FishUnlockedLevels");
    GameplayScreensHandler::ShowLevelCompleteScreen();
    EXPECT_TRUE(at("Canvas/GameCompleteScreen").activeSelf());
    EXPECT_EQ(p.getInt(PrefKeys::FishUnlockedLevels), 2);
    EXPECT_EQ(p.getInt(PrefKeys::UnlockedLevelsCount), 1);
}

TEST_F(GameplayScreens, GiftCardsComeBeforeTheCompleteScreen) {
    handler->GiveCardOnLevelComplete = true;
    // Hidden first, so that seeing the cards afterwards can only come from the completion.
    at("Cards").setActive(false);
    handler->LevelDidCompletedNonStatic();
    EXPECT_TRUE(shown("Cards"));
    EXPECT_FALSE(shown("GameCompleteScreen"));
    // Stands in for the gift screen's report. The complete screen is held back until this message
    // arrives, so a gift screen that does not send it would leave the player without a way on.
    at("Screens").sendMessage("GiftDidGivenNonStatic", {}, false);
    EXPECT_FALSE(shown("Cards"));
    EXPECT_TRUE(shown("GameCompleteScreen"));
    EXPECT_EQ(countLog("Gift Did Given Non Static"), 1);
}

TEST_F(GameplayScreens, FailingShowsTheFailedScreenOnce) {
    GameplayScreensHandler::LevelDidFailed();
    // The static and the instance call lead to the same screen. The second finds it already up and
    // adds no advert.
    handler->LevelDidFailedNonStatic();
    EXPECT_TRUE(shown("GameFailScreen"));
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.01f);
    EXPECT_EQ(countLog("Advertisement moment GameFail"), 1);
}

TEST_F(GameplayScreens, NextLevelStopsAtTheLastLevel) {
    struct Case {
        int selected, total, after;
    };
    // Levels count from 0, so with 10 levels the last index is 9: 8 moves on to 9, and 9 stays
    // where it is.
    for (const Case& c : {Case{3, 10, 4}, Case{8, 10, 9}, Case{9, 10, 9}}) {
        engine.prefs().setInt(PrefKeys::SelectedLevel, c.selected);
        engine.prefs().setInt(PrefKeys::TotalLevels, c.total);
        // Imitates the slowed game behind a complete screen, so the check below shows that the
        // button restores normal speed.
        engine.time().setTimeScale(0.01f);
        handler->NextLevelButtonPressed();
        EXPECT_EQ(engine.prefs().getInt(PrefKeys::SelectedLevel), c.after) << c.selected;
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
        // The last level goes through the same scene change, so pressing "next" there plays level
        // 9 again.
        EXPECT_EQ(engine.prefs().getString(PrefKeys::SceneToLoadName), "Gameplay");
    }
    handler->HomeButtonPressed();
    EXPECT_EQ(engine.prefs().getString(PrefKeys::SceneToLoadName), "LevelSelection");
    EXPECT_EQ(countLog("Advertisement moment GameplayHome"), 1);
}

}  // namespace
}  // namespace mischief::test
