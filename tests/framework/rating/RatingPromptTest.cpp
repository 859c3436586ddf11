// The rating prompt over many launches, hours and events: when it asks, what each answer does to
// the next question, how its two launch triggers combine, and that it never asks again once the
// player rated or said no for good (the main menu's rate-us dialog included).
#include <gtest/gtest.h>

#include "framework/FrameworkFixture.h"
#include "framework/base/LocalClock.h"
#include "framework/base/PrefKeys.h"
#include "framework/rating/RatingDialogueHandler.h"
#include "framework/rating/RatingSystem.h"

namespace mischief::test {
namespace {

// Stamps are whole seconds. launch() multiplies its fractional hours by this and casts, which
// drops any part of a second: 4.5 hours gives 16200.
constexpr LocalClock::Stamp kHour = 3600;

// Each launch() imitates a new process inside one engine. The preferences carry over from launch
// to launch, and with them the counts, clocks and reminder flags, while the RatingSystem object
// and its static state are replaced.
class RatingPrompt : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        skipFirstLaunchDialogs();  // no first-launch dialogs over the prompt
        // Every launch time is an offset from this stamp, so it must be set before the first
        // launch(). The optional is dereferenced unchecked, so the literal has to stay parseable.
        start = *LocalClock::parse("2027-06-01 12:00:00");
        LocalClock::set(start);
    }
    // One run of the game: a fresh rating system at `hours` after the first launch.
    RatingSystem& launch(double hours, ConditionType condition = ConditionType::OR) {
        if (RatingSystem* old = RatingSystem::Instance.get()) engine.destroy(old->object());
        closeDialogue();
        step();
        // Static state would outlive the destroyed component. It is cleared after the old system
        // is gone and before the new one is added, as a real restart would do.
        RatingSystem::resetClassState();
        // The clock moves before the new system wakes, because waking is what counts the launch
        // and compares the hours.
        LocalClock::set(start + static_cast<LocalClock::Stamp>(hours * kHour));
        SceneObject& o = make("RatingSystem");
        // The object stays inactive while its fields are filled, so the start-up check sees the
        // template, condition and event list. Activating it below sets that check off.
        o.setActive(false);
        auto* r = o.addComponent<RatingSystem>();
        r->RatingDialogueTemplate = &engine.loader().prefab("RatingDialogue");
        r->LaunchConditionType = condition;
        r->RatingEvents = {{"GameComplete", 3}};
        o.setActive(true);
        step();
        return *r;
    }
    // Null covers three states: no system, no dialog opened yet, and a dialog already destroyed
    // but still referenced.
    RatingDialogueHandler* dialogue() {
        RatingSystem* r = RatingSystem::Instance.get();
        if (!r || !r->RatingDialogueInstance || r->RatingDialogueInstance->isDestroyed()) return nullptr;
        return r->RatingDialogueInstance->getComponent<RatingDialogueHandler>();
    }
    RatingDialogueType shownType() {
        RatingDialogueHandler* d = dialogue();
        return d ? d->Type : RatingDialogueType::None;
    }
    void closeDialogue() {
        if (RatingDialogueHandler* d = dialogue()) d->DoneRating();
    }
    // The path uses the live object's name, since an instance need not be named like its prefab. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void answer(const char* button) {
        ASSERT_TRUE(dialogue()) << "no dialog to answer";
        click(std::string(dialogue()->object().name()) + "/Card/" + button);
        EXPECT_EQ(dialogue(), nullptr);
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
    }
    int pref(std::string_view key) { return engine.prefs().getInt(key); }

    LocalClock::Stamp start = 0;
};

TEST_F(RatingPrompt, FirstLaunchStartsTheClocksWithoutAsking) {
    launch(0);
    EXPECT_EQ(dialogue(), nullptr);
    EXPECT_EQ(pref(PrefKeys::LaunchedCount), 1);
    EXPECT_EQ(engine.prefs().getString(PrefKeys::DayBasedRatingTimeStart), LocalClock::format(start));
    EXPECT_EQ(countLog("Game Is Launching For The First Time"), 1);
}

// The limit is six launches, then twelve after "Later": 1 to 5 are silent, 6 asks, 7 to 17 are
// silent, 18 asks. The eighteenth comes 18 minutes in, far below the 4 hour limit of the day
// clock.
TEST_F(RatingPrompt, SixthLaunchAsksThenRemindLaterWaitsTwelveMore) {
    // Launches a minute apart: only the launch count can trigger.
    for (int n = 1; n <= 5; ++n) {
        launch(n / 60.0);
        EXPECT_EQ(dialogue(), nullptr) << "launch " << n;
    }
    launch(6 / 60.0);
    ASSERT_EQ(shownType(), RatingDialogueType::LaunchCountBased);
    // The count returns to zero when the dialog opens, before any answer, so the twelve launches
    // of the reminder are counted from here.
    EXPECT_EQ(pref(PrefKeys::LaunchedCount), 0);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), RatingDialogueHandler::kDialogueTimeScale);
    answer("Later");
    EXPECT_EQ(pref(PrefKeys::LaunchCountRemindMeLatterStarted), 1);

    for (int n = 1; n <= 11; ++n) {
        launch((6 + n) / 60.0);
        EXPECT_EQ(dialogue(), nullptr) << "launch " << n << " after the reminder";
    }
    launch(18 / 60.0);
    EXPECT_EQ(shownType(), RatingDialogueType::LaunchCountBased);
}

// The whole test makes five launches, one fewer than the launch trigger needs, so a dialog here
// can come from the hours alone.
TEST_F(RatingPrompt, HoursOnTheDayClock) {
    launch(0);
    launch(3.5);
    EXPECT_EQ(dialogue(), nullptr) << "under the 4 hour limit";
    launch(4.5);
    ASSERT_EQ(shownType(), RatingDialogueType::DayBased);
    EXPECT_EQ(engine.prefs().getString(PrefKeys::DayBasedRatingTimeStart), LocalClock::nowText())
        << "the day clock restarts";
    answer("Later");
    EXPECT_EQ(pref(PrefKeys::DayBasedRatingRemindMeLatterStarted), 1);
    // Hour 9.5 is 5 hours after the restarted clock: past the ordinary limit of 4, short of the
    // reminder's 6. The next launch, at hour 11, is 6.5 hours after it.
    launch(4.5 + 5);
    EXPECT_EQ(dialogue(), nullptr) << "the reminder waits 6 hours";
    launch(4.5 + 6.5);
    EXPECT_EQ(shownType(), RatingDialogueType::DayBased);
}

TEST_F(RatingPrompt, AndNeedsBothTriggersOrNeedsEither) {
    struct Case {
        ConditionType condition;
        double hoursOfLastLaunch;  // six launches, the last this long after the first
        RatingDialogueType expected;
    };
    // The last two rows have both triggers holding, and the dialog is then reported as launch
    // based, whichever condition joins them.
    for (const Case& c : {Case{ConditionType::OR, 0.5, RatingDialogueType::LaunchCountBased},
                          Case{ConditionType::AND, 0.5, RatingDialogueType::None},
                          Case{ConditionType::AND, 5, RatingDialogueType::LaunchCountBased},
                          Case{ConditionType::OR, 5, RatingDialogueType::LaunchCountBased}}) {
        SCOPED_TRACE(std::string(c.condition == ConditionType::AND ? "AND" : "OR") + " at " +
                     std::to_string(c.hoursOfLastLaunch) + " h");
        // Preferences outlive a launch, so each case clears the clocks and the count to make its
        // launch at hour 0 a first launch again.
        for (const char* key : {"LastLaunchTime", "DayBasedRatingTimeStart"})
            engine.prefs().setString(key, "");
        engine.prefs().setInt(PrefKeys::LaunchedCount, 0);
        // Five launches 36 seconds apart, the last at 144 seconds. The launch after the loop is
        // the sixth and alone decides the case.
        for (int n = 0; n < 5; ++n) launch(n / 100.0, c.condition);
        launch(c.hoursOfLastLaunch, c.condition);
        EXPECT_EQ(shownType(), c.expected);
    }
    // With both holding, both clocks restart: the day clock too.
    EXPECT_EQ(engine.prefs().getString(PrefKeys::DayBasedRatingTimeStart), LocalClock::nowText());
}

TEST_F(RatingPrompt, EventsCountToTheirLimitThroughTheAdMoments) {
    launch(0);
    AdInitializer::ShowGameCompleteScreenAdd();
    AdInitializer::ShowGameCompleteScreenAdd();
    AdInitializer::ShowGameFaillScreenAdd();  // not listed: not counted
    EXPECT_EQ(dialogue(), nullptr);
    EXPECT_EQ(pref("GameComplete"), 2);
    EXPECT_EQ(pref("GameFail"), 0);
    // The third counted event reaches the limit set in launch(). The dialog is looked for after a
    // step, and the event's count is back at zero by then.
    AdInitializer::ShowGameCompleteScreenAdd();
    step();
    EXPECT_EQ(shownType(), RatingDialogueType::EventBaseds);
    EXPECT_EQ(pref("GameComplete"), 0);
    answer("Later");
    EXPECT_EQ(pref(PrefKeys::DayBasedRatingRemindMeLatterStarted), 1) << "an event reminder starts both";
    EXPECT_EQ(pref(PrefKeys::LaunchCountRemindMeLatterStarted), 1);
}

TEST_F(RatingPrompt, NeverAgainAfterRatingOrNoThanks) {
    AdInitializer::DailyRewardCheck = true;  // no daily reward dialog over the question
    for (const char* button : {"RateNow", "NoThanks"}) {
        SCOPED_TRACE(button);
        // The first button left the prompt disabled, so the flag is cleared to give the second
        // button a question to answer.
        engine.prefs().setInt(PrefKeys::RatingSystemDisabled, 0);
        launch(0);
        for (int i = 0; i < 3; ++i) AdInitializer::ShowGameCompleteScreenAdd();
        step();
        answer(button);
        EXPECT_EQ(pref(PrefKeys::RatingSystemDisabled), 1);

        // Events, launches and hours all hold again: nothing asks.
        for (int i = 0; i < 6; ++i) AdInitializer::ShowGameCompleteScreenAdd();
        // Fourteen launches two hours apart pass even the longer reminder limits of 12 launches
        // and 6 hours, so only the disabled flag can keep the prompt quiet.
        for (int n = 1; n <= 14; ++n) launch(n * 2.0);
        step();
        EXPECT_EQ(dialogue(), nullptr);
        // Nor the main menu's own rate-us dialog on its second showing.
        VAROApplication::MainMenuDisplayCount = 1;
        load("MainMenu");
        EXPECT_FALSE(at("Canvas/RateUsDialogue").activeSelf());
    }
}

TEST_F(RatingPrompt, MainMenuRateNowAnswersForThePromptToo) {
    VAROApplication::MainMenuDisplayCount = 1;  // the showing that asks
    AdInitializer::DailyRewardCheck = true;
    load("MainMenu");
    ASSERT_TRUE(at("Canvas/RateUsDialogue").activeSelf());
    click("Canvas/RateUsDialogue/Card/RateNow");
    EXPECT_FALSE(at("Canvas/RateUsDialogue").activeSelf());
    // The menu's dialog sets the same flag as the prompt's own buttons, which is how one answer
    // silences both.
    EXPECT_EQ(pref(PrefKeys::RatingSystemDisabled), 1);
    VAROApplication::MainMenuDisplayCount = 3;
    load("MainMenu");
    EXPECT_FALSE(at("Canvas/RateUsDialogue").activeSelf());
}

TEST_F(RatingPrompt, OneSystemSurvivesSceneLoads) {
    AdInitializer::DailyRewardCheck = true;
    load("MainMenu");
    RatingSystem* first = RatingSystem::Instance.get();
    ASSERT_TRUE(first);
    load("Store");
    load("MainMenu");
    step();
    EXPECT_EQ(RatingSystem::Instance.get(), first);
    EXPECT_EQ(engine.findObjectsOfType<RatingSystem>().size(), 1u);
    // The second MainMenu load brings another RatingSystem, which removes itself in favour of the
    // first. A single log line for three loads shows the first was not replaced.
    EXPECT_EQ(countLog("Destroying RatingSystem"), 1);
    EXPECT_EQ(pref(PrefKeys::LaunchedCount), 1) << "one launch check per run";
}

}  // namespace
}  // namespace mischief::test
