// Splash, main menu, the loading scene and its decorations, first-load objects.
#include <algorithm>
#include <set>

#include "core/Random.h"
#include "framework/FrameworkFixture.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/RandomRound.h"
#include "framework/flow/ASyncSceneLoader.h"
#include "framework/flow/FirstTimeSceneLoad.h"
#include "framework/flow/LoadingAnimationSelector.h"
#include "framework/flow/LoadingBarScript.h"
#include "framework/flow/LoadingManager.h"
#include "framework/flow/MainMenuButtons.h"
#include "framework/flow/MainMenuHandler.h"
#include "framework/flow/RandomHelp.h"
#include "framework/flow/RandomObjectEnabler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace mischief::test {
namespace {

using SceneFlow = FrameworkTest;

TEST_F(SceneFlow, SplashOpensMainMenuAfterItsAnimationAndKeepsMusicAndFacade) {
    load("Splash");
    runFor(1.5f);  // AnimationTime 1.5 + 0.2 s
    EXPECT_EQ(sceneName(), "Splash");
    // The two runs add up to 1.8 s around the switch due at 1.7 s: after 1.5 s the splash must
    // still be up, after 1.8 s the menu must be there.
    runFor(0.3f);
    EXPECT_EQ(sceneName(), "MainMenu");
    // One music object and one facade survive; the main menu's own copies removed themselves.
    step(2);
    // Survivors may sit in the persistent scene or in the active one, so both are counted. Objects
    // already marked destroyed can still be listed and are skipped, otherwise a removed copy would
    // count as a second one.
    int music = 0, facades = 0;
    for (auto& o : engine.persistentScene().objects()) {
        if (o->isDestroyed()) continue;
        // The comparison binds tighter than +=, so each object adds 0 or 1.
        music += o->getComponent<MusicManager>() != nullptr;
        facades += o->getComponent<AdInitializer>() != nullptr;
    }
    for (auto& o : engine.activeScene().objects()) {
        if (o->isDestroyed()) continue;
        music += o->getComponent<MusicManager>() != nullptr;
        facades += o->getComponent<AdInitializer>() != nullptr;
    }
    EXPECT_EQ(music, 1);
    EXPECT_EQ(facades, 1);
    EXPECT_TRUE(AdInitializer::initialized);
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::TotalLevels), 10);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);  // the shipped settings ask for EqualOfRefreshRate
    EXPECT_EQ(countLog("Advertisement moment GameStart"), 1);
}

TEST_F(SceneFlow, RateUsAsksOnSecondFourthSeventhAndTenthShowing) {
    std::vector<int> asked;
    for (int showing = 1; showing <= 10; ++showing) {
        // The dialog has to exist before the step, because the menu looks it up by name. Both
        // objects are made afresh in each round, so only the static display count carries over
        // from one showing to the next.
        SceneObject& dialog = make("RateUsDialogue");
        SceneObject& menu = make("Menu");
        menu.addComponent<MainMenuButtons>();  // finds the dialog by its name
        step();
        if (dialog.activeSelf()) asked.push_back(showing);
        engine.destroy(dialog);
        engine.destroy(menu);
        // The destroyed pair must be gone before the next round, or the lookup by name could find
        // the old dialog instead of the new one.
        step();
    }
    EXPECT_EQ(asked, (std::vector<int>{2, 4, 7, 10}));
    EXPECT_EQ(VAROApplication::MainMenuDisplayCount, 10);
}

TEST_F(SceneFlow, MainMenuButtonsGoThroughTheLoadingScene) {
    struct Case {
        const char* button;
        const char* target;
        const char* backKey;
        const char* backValue;
    };
    // An empty backKey means the button stores no way back, and the check on it is skipped below.
    for (const Case& c : {Case{"Canvas/Buttons/Start", "LevelSelection", "", ""},
                          Case{"Canvas/Buttons/Store", "Store", "StoreBackScene", "MainMenu"},
                          Case{"Canvas/Buttons/Products", "ProductPurchase", "ProductBackScene", "MainMenu"},
                          Case{"Canvas/Links/AdsTest", "AdsTestScene", "", ""}}) {
        SCOPED_TRACE(c.button);
        VAROApplication::MainMenuDisplayCount = 0;  // no rate-us dialog over the buttons
        skipFirstLaunchDialogs();  // nor the first launch's dialogs
        AdInitializer::DailyRewardCheck = true;     // nor the daily reward dialog
        load("MainMenu");
        std::string why;
        ASSERT_TRUE(engine.service<UiService>()->click(at(c.button), &why)) << why;
        // The target is read straight after the click, before any frame has run: the button stores
        // it first, and the loading scene picks it up from the preferences later.
        EXPECT_EQ(engine.prefs().getString(PrefKeys::SceneToLoadName), c.target);
        if (*c.backKey) {
            EXPECT_EQ(engine.prefs().getString(c.backKey), c.backValue);
        }
        // The click only asks for the scene change; this frame carries it out.
        step();
        EXPECT_EQ(sceneName(), "loading");
    }
}

TEST_F(SceneFlow, GameStartAdvertWaitsUntilTheFacadeIsInitialised) {
    make("Menu").addComponent<MainMenuHandler>();
    step();
    EXPECT_EQ(countLog("Advertisement moment GameStart"), 0);
    runFor(2.5f);
    EXPECT_EQ(countLog("Advertisement moment GameStart"), 0);
    // The flag is set by hand here. The menu has to notice it while running, since its start is
    // already 2.5 s past, and must place the advert within the next 1.1 s.
    AdInitializer::initialized = true;
    runFor(1.1f);
    EXPECT_EQ(countLog("Advertisement moment GameStart"), 1);
    // Three more seconds with the flag still set show that the advert is placed once and not again
    // on a later check.
    runFor(3);
    EXPECT_EQ(countLog("Advertisement moment GameStart"), 1);
}

// The loading screen in code: black cover, screen, fill image, mask and percentage.
class LoadingScreen : public FrameworkTest {
  protected:
    // The base SetUp comes first because make needs its engine. The loader's references are filled
    // in before the closing step, so its first frame already finds all of them.
    void SetUp() override {
        FrameworkTest::SetUp();
        black = make("Black").addComponent<FadeGroup>();
        screen = make("Screen").addComponent<FadeGroup>();
        // The screen starts hidden so that a test can see the loader switch it on.
        screen->object().setActive(false);
        fill = make("Fill").addComponent<Image>();
        mask = &make("Mask");
        // Three different values tell the axes apart: the loader may drive x from 0 upwards, while
        // y and z must still read 2 and 3 afterwards.
        mask->transform().setLocalScale({0, 2, 3});
        percentage = make("Percentage").addComponent<Text>();
        loader = make("Loader").addComponent<ASyncSceneLoader>();
        loader->BlackGui = black;
        loader->LoadingScreen = screen;
        loader->LoadingScaleImage = &fill->object();
        loader->LoadingTextMaskImage = mask;
        loader->LoadingPercentage = percentage;
        step();
    }
    // Borrowed pointers to components and objects owned by the scene. They are good only until the
    // scene switches, so the test below reads nothing but the scene name after that.
    FadeGroup *black = nullptr, *screen = nullptr;
    Image* fill = nullptr;
    SceneObject* mask = nullptr;
    Text* percentage = nullptr;
    ASyncSceneLoader* loader = nullptr;
};

// The screen fades in over a second while its bar fills; the load finishes at once but waits for
// the bar, so the player sees it fill rather than a flash.
TEST_F(LoadingScreen, TheBarFillsOverTheFadeInThenStopsAndTheSceneSwitches) {
    // A slowed clock going in proves that the loader sets the scale back to 1. The timings below
    // are measured in scaled time and depend on it.
    engine.time().setTimeScale(0.5f);
    loader->DemoSceneLoadAsync("startMenu");
    EXPECT_EQ(percentage->text(), "0");
    EXPECT_TRUE(screen->object().activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
    EXPECT_TRUE(black->isFadingOut);
    // The operation must exist as soon as the call returns, without a frame in between. The
    // assertion stops the test here because the next line dereferences it.
    ASSERT_NE(loader->async, nullptr);
    EXPECT_FALSE(loader->async->allowSceneActivation) << "held while the bar fills";
    step();
    EXPECT_TRUE(screen->isFadingIn);
    EXPECT_TRUE(screen->canvasGroup()->blocksRaycasts);

    // Fill and mask show the shown progress + 0.1, rising steadily with the fade.
    std::vector<float> fills;
    std::vector<int> labels;
    const double begun = engine.time().time();
    // Sampling stops at 0.85 s, just short of the 0.9 at which the bar is full. The label is the
    // shown progress in percent and the fill is that progress plus 0.1, so a label of 84 goes with
    // a fill of about 0.94.
    while (engine.time().time() - begun < 0.85) {
        fills.push_back(fill->fillAmount);
        labels.push_back(std::stoi(percentage->text()));
        ASSERT_NE(sceneName(), "startMenu") << "no switch before the bar is full";
        step();
    }
    // Enough samples are needed for the sorted checks to mean a steady rise; a bar that jumped in
    // a few large steps would pass them too.
    ASSERT_GT(fills.size(), 40u);
    EXPECT_GE(fills.front(), 0.1f);
    EXPECT_LT(fills.front(), 0.2f);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end()));
    // The middle sample lies near 0.43 s, which gives a fill of about 0.53 with the added 0.1. The
    // limits leave room for the fade's exact course.
    EXPECT_GT(fills[fills.size() / 2], 0.4f) << "half way, about half full";
    EXPECT_LT(fills[fills.size() / 2], 0.7f);
    EXPECT_NEAR(mask->transform().localScale().x, fill->fillAmount, 1e-5) << "the mask shows what the fill shows";
    EXPECT_EQ(mask->transform().localScale().y, 2);
    EXPECT_EQ(mask->transform().localScale().z, 3);
    EXPECT_GE(labels.back(), 80);
    EXPECT_LE(labels.back(), 86);

    // At nine tenths the bar stands full and nothing writes it any more; the label reads 90.
    runFor(0.08f);
    EXPECT_NEAR(fill->fillAmount, 1.0f, 1e-5);
    // The fill is spoiled on purpose: if the loader still wrote to it, the next frame would bring
    // it back to 1.
    fill->fillAmount = 0.5f;
    step();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    EXPECT_EQ(percentage->text(), "90");
    // The bound of 20 frames makes a load that never activates fail the next check instead of
    // hanging the test.
    for (int i = 0; i < 20 && sceneName() != "startMenu"; ++i) step();
    EXPECT_EQ(sceneName(), "startMenu");
    EXPECT_NEAR(engine.time().time() - begun, 1.0, 0.1) << "the switch comes when the fade-in ends";
}

TEST_F(SceneFlow, StandAloneLoadingScreensMapProgress) {
    struct Case {
        float progress, bar;
    };
    // Loading progress up to 0.9 is stretched over the whole bar: 0.45 / 0.9 gives 0.5 and 0.9 /
    // 0.9 gives 1. A progress of 1 must stay at 1 rather than become 1.11.
    for (const Case& c : {Case{0, 0}, Case{0.45f, 0.5f}, Case{0.9f, 1}, Case{1, 1}})
        EXPECT_NEAR(LoadingBarScript::barValue(c.progress), c.bar, 1e-6) << c.progress;

    // The bar script shows its bar on the first frame, labels it with a percent sign and fills it
    // over its minimum before the scene switches.
    SceneObject& barObject = make("Bar");
    auto* slider = barObject.addComponent<Slider>();
    auto* label = make("Label").addComponent<Text>();
    SceneObject& o = make("BarLoader");
    // The object stays inactive until the component's fields are set, so the script starts with
    // its scene name, slider and label in place. The tests below use the same order for the same
    // reason.
    o.setActive(false);
    auto* bar = o.addComponent<LoadingBarScript>();
    bar->LoadingSceneName = "startMenu";
    bar->sliderBar = slider;
    bar->loadingText = label;
    o.setActive(true);
    step();
    EXPECT_TRUE(bar->loadScene);
    EXPECT_TRUE(barObject.activeSelf());
    std::vector<int> labels;
    const float minimum = bar->MinimumSeconds;  // the bar goes with its scene
    const double begun = engine.time().unscaledTime();
    for (int i = 0; i < 120 && sceneName() != "startMenu"; ++i) {
        const std::string t = label->text();
        // Only changes are recorded, so a label that stands still for several frames counts once.
        // stoi stops at the percent sign, and the test for an empty text must come first because
        // stoi throws on one.
        if (!t.empty() && (labels.empty() || labels.back() != std::stoi(t))) labels.push_back(std::stoi(t));
        // The label may still be empty at first. Such a text passes as if it ended in the sign,
        // since back() must not be called on an empty string.
        ASSERT_EQ(t.empty() ? '%' : t.back(), '%');
        step();
    }
    EXPECT_EQ(sceneName(), "startMenu");
    EXPECT_GE(engine.time().unscaledTime() - begun, minimum - 0.05);
    EXPECT_LE(engine.time().unscaledTime() - begun, minimum + 0.1);
    ASSERT_GT(labels.size(), 10u) << "the label counts up in many steps";
    EXPECT_EQ(labels.front(), 0);
    EXPECT_EQ(labels.back(), 100);
    EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end()));
}

TEST_F(SceneFlow, LoadingManagerHoldsActivationUntilPastEightTenthsAndItsMinimum) {
    SceneObject& o = make("Manager");
    o.setActive(false);
    auto* m = o.addComponent<LoadingManager>();
    m->LevelName = "startMenu";
    auto* slider = make("Slider").addComponent<Slider>();
    m->loadingSlider = slider;
    o.setActive(true);
    step();
    ASSERT_NE(m->asyncOper, nullptr);
    // A shared copy keeps the operation alive by itself, so the checks do not depend on the
    // manager, which belongs to the scene being replaced.
    std::shared_ptr<AsyncLoad> op = m->asyncOper;
    EXPECT_FALSE(op->allowSceneActivation);
    runFor(m->MinimumSeconds * 0.5f);
    EXPECT_FALSE(op->allowSceneActivation) << "the load is ready, the screen's minimum is not";
    // The slider follows the share of the minimum time that has passed, so half the minimum reads
    // about 0.5 although the load itself is ready.
    EXPECT_NEAR(slider->value(), 0.5f, 0.05f);
    runFor(m->MinimumSeconds * 0.5f + 0.05f);
    EXPECT_TRUE(op->allowSceneActivation);
    step(2);
    EXPECT_EQ(sceneName(), "startMenu");
}

TEST_F(SceneFlow, StaleSceneToLoadSendsTheLoadingSceneToMainMenu) {
    // Three kinds of unusable target: a name left from a scene that is gone, nothing stored, and
    // the loading scene itself, which would only lead back to itself.
    for (const char* stale : {"LevelSelection_Old", "", "loading"}) {
        SCOPED_TRACE(stale);
        // Cleared for each case, so that the count of one warning below belongs to this case
        // alone.
        log.clear();
        engine.prefs().setString(PrefKeys::SceneToLoadName, stale);
        load("loading");
        runFor(1.5f);
        EXPECT_EQ(sceneName(), "MainMenu");
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
    }
    // A valid target is loaded as stored.
    VAROApplication::LoadLevel("Store");
    runFor(1.5f);
    EXPECT_EQ(sceneName(), "Store");
}

TEST_F(SceneFlow, FirstTimeObjectShowsOnceAfterInstallation) {
    load("LevelSelection");
    EXPECT_TRUE(at("Canvas/FirstTimeHelp").activeSelf());
    // The object records its showing under a key equal to the scene's name, and does so as it
    // appears, before the player dismisses it.
    EXPECT_EQ(engine.prefs().getInt("LevelSelection"), 1);
    click("Canvas/FirstTimeHelp/Card/GotIt");
    EXPECT_FALSE(at("Canvas/FirstTimeHelp").activeSelf());
    // Leaving and returning builds the scene anew, so it is the stored 1 that keeps the help
    // hidden, not the click made earlier.
    load("startMenu");
    load("LevelSelection");
    EXPECT_FALSE(at("Canvas/FirstTimeHelp").activeSelf());
}

TEST(RandomRound, NoEntryRepeatsInARoundNorTwiceInARow) {
    for (int n : {2, 3, 5}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            Random random(seed);
            // These three carry the state of a round from call to call: pickNextInRound is handed
            // the same checked list and freeBit every time, along with its own previous pick.
            std::vector<bool> checked(n, false);
            bool freeBit = false;
            int current = -1;
            std::vector<int> picks;
            for (int i = 0; i < n * 6; ++i)
                picks.push_back(current = pickNextInRound(checked, freeBit, current, random));
            // This pass covers the borders between rounds as well. With n = 3, picks 2 and 3
            // belong to different rounds and still must differ.
            for (size_t i = 1; i < picks.size(); ++i) ASSERT_NE(picks[i], picks[i - 1]);
            for (size_t round = 0; round < picks.size() / n; ++round) {
                // Six rounds of n picks are cut out one after another, for n = 3 picks 0 to 2,
                // then 3 to 5. A set drops duplicates, so a size of n means that each entry came
                // exactly once.
                std::set<int> seen(picks.begin() + round * n, picks.begin() + (round + 1) * n);
                ASSERT_EQ(static_cast<int>(seen.size()), n)
                    << "n " << n << " seed " << seed << " round " << round;
            }
        }
    }
    Random random(3);
    std::vector<bool> one(1, false), none;
    bool freeBit = false;
    EXPECT_EQ(pickNextInRound(one, freeBit, -1, random), 0);
    EXPECT_EQ(pickNextInRound(one, freeBit, 0, random), 0);  // a single entry cannot hang
    // With no entries there is no valid index, and -1 says so; callers must check for it before
    // indexing.
    EXPECT_EQ(pickNextInRound(none, freeBit, -1, random), -1);
}

TEST_F(SceneFlow, HelpLinesFadeAndChangeOnTheirTimes) {
    SceneObject& o = make("Help");
    o.setActive(false);
    o.addComponent<Text>();
    auto* fade = o.addComponent<FadeGroup>();
    auto* help = o.addComponent<RandomHelp>();
    help->texts = {"a", "b", "c"};
    help->DelayPerText = 2;
    o.setActive(true);
    step();
    const int first = help->HelpIndex;
    ASSERT_GE(first, 0);
    EXPECT_EQ(o.getComponent<Text>()->text(), help->texts[first]);
    // Just past the 2 s delay the fade-out has begun, but the old line must stay until it has
    // faded, so the index is unchanged.
    runFor(2.05f);
    EXPECT_TRUE(fade->isFadingOut);
    EXPECT_EQ(help->HelpIndex, first);
    // A second later the line has been swapped and is fading in, so the change of text falls
    // between the two fades.
    runFor(1.0f);
    EXPECT_TRUE(fade->isFadingIn);
    EXPECT_NE(help->HelpIndex, first);
    EXPECT_EQ(o.getComponent<Text>()->text(), help->texts[help->HelpIndex]);

    // One line with the default setting: shown, never cycled.
    SceneObject& single = make("Single");
    single.setActive(false);
    single.addComponent<Text>();
    auto* one = single.addComponent<RandomHelp>();
    one->texts = {"only"};
    single.setActive(true);
    step();
    EXPECT_EQ(single.getComponent<Text>()->text(), "only");
    EXPECT_FALSE(one->isInvoking("ChangeText"));
}

TEST_F(SceneFlow, DecorationObjectsShowOneAtATime) {
    SceneObject& o = make("Deco");
    o.setActive(false);
    auto* deco = o.addComponent<RandomObjectEnabler>();
    for (const char* n : {"A", "B", "C"}) deco->Objects.push_back(&make(n));
    deco->DelayPerObject = 1;
    o.setActive(true);
    // Returns the index of the object on show after checking that there is exactly one. With none
    // active it returns -1, but the count check has failed by then.
    auto shown = [&] {
        int count = 0, which = -1;
        for (size_t i = 0; i < deco->Objects.size(); ++i)
            if (deco->Objects[i]->activeSelf()) ++count, which = static_cast<int>(i);
        EXPECT_EQ(count, 1);
        return which;
    };
    step();
    int last = shown();
    EXPECT_EQ(last, deco->LastObjectIndex);
    for (int i = 0; i < 4; ++i) {
        runFor(1.0f);
        const int now = shown();
        // A run of 1.0 s equals the delay and may end just before the change falls due, so an
        // unchanged object is accepted and only a new one is compared with the stored index.
        if (now != last) {
            EXPECT_EQ(now, deco->LastObjectIndex);
            last = now;
        }
    }
    EXPECT_TRUE(deco->isInvoking("ChangeObject"));
}

TEST_F(SceneFlow, LoadingIconSelectorKeepsOneAndReportsLeftovers) {
    SceneObject& parent = make("Icons");
    parent.setActive(false);
    auto* selector = parent.addComponent<LoadingAnimationSelector>();
    // The index counts the tagged icons, not all children: 1 means Bounce, the second name in the
    // list checked below.
    selector->LoadedAnimationIndex = 1;
    for (const char* n : {"Spin", "Bounce", "Plain"}) {
        SceneObject& c = make(n, &parent);
        // Plain goes without the tag, so the selector must neither list it nor switch it off.
        if (std::string(n) != "Plain") c.setTag("AnimatedIcon");
    }
    parent.setActive(true);
    step();
    EXPECT_EQ(selector->names, (std::vector<std::string>{"Spin", "Bounce"}));
    EXPECT_FALSE(at("Icons/Spin").activeSelf());
    EXPECT_TRUE(at("Icons/Bounce").activeSelf());
    EXPECT_TRUE(at("Icons/Plain").activeSelf());
    EXPECT_GE(countLog("Havent Finalized Loading Screen Animation Yet !!"), 1);
}

}  // namespace
}  // namespace mischief::test
