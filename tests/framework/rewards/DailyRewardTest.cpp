// The daily reward cycle as a player meets it on the main menu, over simulated days: the dialog
// on the first visit of a day, one claim per wait, a skipped day, the wrap after the last day,
// and the countdown that unlocks the claim while the dialog is open.
#include <gtest/gtest.h>

#include "framework/FrameworkFixture.h"
#include "framework/base/LocalClock.h"
#include "framework/base/PrefKeys.h"
#include "framework/rewards/DailyRewardDialogueHandler.h"
#include "framework/rewards/DailyRewardUI.h"
#include "framework/rewards/Wallet.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mischief::test {
namespace {

constexpr const char* kDialogue = "DailyRewardDialogue(Clone)";
constexpr LocalClock::Stamp kHour = 3600;

class DailyRewards : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        skipFirstLaunchDialogs();  // no first-launch dialogs over the reward
        start = *LocalClock::parse("2027-03-01 09:00:00");
        LocalClock::set(start);
    }
    // A new run of the game that opens the main menu `hours` after the first one.
    void launchAt(double hours) {
        LocalClock::set(start + static_cast<LocalClock::Stamp>(hours * kHour));
        AdInitializer::DailyRewardCheck = false;
        VAROApplication::MainMenuDisplayCount = 0;
        load("MainMenu");
    }
    DailyRewardDialogueHandler* dialogue() {
        SceneObject* o = find(kDialogue);
        return o && !o->isDestroyed() ? o->getComponent<DailyRewardDialogueHandler>() : nullptr;
    }
    int next() { return engine.prefs().getInt(PrefKeys::NextDailyRewardToShowIndex); }
    // The row of days in its view: today's cell wholly shown and no blank left at one end only
    // (a row that fits is centred, a longer one touches both edges).
    void expectRowFillsTheView(int today) {
        step();  // laid out
        const UiRect view = at(std::string(kDialogue) + "/Card/Viewport").getComponent<RectTransform>()->screenRect();
        const auto& days = dialogue()->Rewards;
        const UiRect first = days.front().UI->object().getComponent<RectTransform>()->screenRect();
        const UiRect last = days.back().UI->object().getComponent<RectTransform>()->screenRect();
        const UiRect cell = days[static_cast<size_t>(today)].UI->object().getComponent<RectTransform>()->screenRect();
        EXPECT_GE(cell.x, view.x - 0.5f) << "today starts inside the view";
        EXPECT_LE(cell.x + cell.width, view.x + view.width + 0.5f) << "today ends inside the view";
        const float blankLeft = std::max(0.f, first.x - view.x);
        const float blankRight = std::max(0.f, view.x + view.width - (last.x + last.width));
        EXPECT_NEAR(blankLeft, blankRight, 0.5f) << "the row is not pushed to one side";
    }

    LocalClock::Stamp start = 0;
};

TEST_F(DailyRewards, OneClaimPerDayThroughASkippedDayAndTheWrap) {
    // The shipped cycle: 100 coins, 200 coins, 5 diamonds, a product, 500 coins, 10 diamonds, a product.
    struct Visit {
        double hours;         // since the first launch
        bool dialog;          // the dialog opens
        int day;              // index claimed (when it opens)
        int coins, diamonds;  // balances after the claim
    };
    const Visit visits[] = {
        {0, true, 0, 100, 0},     // first launch: day 1 at once
        {23, false, 0, 100, 0},   // the same day: nothing
        {24.5, true, 1, 300, 0},  // the next day: day 2
        {97, true, 2, 300, 5},    // three days away: day 3 waits, nothing is skipped
        {122, true, 3, 300, 5},   // day 4: a product
        {147, true, 4, 800, 5},  {172, true, 5, 800, 15},
        {197, true, 6, 800, 15},  // the last day: the cycle returns to day 1
        {222, true, 0, 900, 15},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE("visit at hour " + std::to_string(v.hours));
        launchAt(v.hours);
        DailyRewardDialogueHandler* d = dialogue();
        ASSERT_EQ(d != nullptr, v.dialog);
        if (!v.dialog) continue;
        EXPECT_EQ(d->CurrentDailyRewardToShowIndex, v.day);
        ASSERT_TRUE(d->Rewards[v.day].UI);
        EXPECT_TRUE(d->Rewards[v.day].UI->isToday());
        EXPECT_EQ(d->Rewards[v.day].UI->Heading->text(), "Today");
        expectRowFillsTheView(v.day);
        EXPECT_TRUE(at(std::string(kDialogue) + "/Card/Claim").activeSelf());
        click(std::string(kDialogue) + "/Card/Claim");
        EXPECT_EQ(dialogue(), nullptr) << "claiming closes the dialog";
        EXPECT_EQ(Wallet::coins(engine.prefs()), v.coins);
        EXPECT_EQ(Wallet::diamonds(engine.prefs()), v.diamonds);
        EXPECT_EQ(next(), (v.day + 1) % 7);
        EXPECT_EQ(engine.prefs().getString(PrefKeys::LastSavedTime), LocalClock::nowText());
    }
    // Days 4 and 7 gave the first two products of the settings' list.
    EXPECT_EQ(engine.prefs().getInt("Product1"), 1);
    EXPECT_EQ(engine.prefs().getInt("Product2"), 5);
    // The main menu's labels show the same balances.
    step();
    EXPECT_EQ(at("Canvas/BalancesBar/Coins/Count").getComponent<Text>()->text(), "900");
    EXPECT_EQ(at("Canvas/BalancesBar/Diamonds/Count").getComponent<Text>()->text(), "15");
}

TEST_F(DailyRewards, OnlyOnceARunAndClosingClaimsNothing) {
    launchAt(0);
    ASSERT_TRUE(dialogue());
    click(std::string(kDialogue) + "/Card/Close");
    EXPECT_EQ(dialogue(), nullptr);
    EXPECT_EQ(Wallet::coins(engine.prefs()), 0);
    EXPECT_EQ(next(), 0);
    // Back to the main menu in the same run: no second check.
    load("MainMenu");
    EXPECT_EQ(dialogue(), nullptr);
}

TEST_F(DailyRewards, AlwaysShownDialogCountsDownToTheNextClaim) {
    launchAt(0);
    click(std::string(kDialogue) + "/Card/Claim");
    VAROGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = true;
    // Two seconds short of a day after the claim.
    LocalClock::set(start + 24 * kHour - 2);
    AdInitializer::DailyRewardCheck = false;
    load("MainMenu");
    DailyRewardDialogueHandler* d = dialogue();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->CurrentDailyRewardToShowIndex, -1);
    EXPECT_FALSE(at(std::string(kDialogue) + "/Card/Claim").activeSelf());
    EXPECT_TRUE(at(std::string(kDialogue) + "/Card/NoClaim").activeSelf());
    EXPECT_EQ(at(std::string(kDialogue) + "/Card/NoClaim/Time").getComponent<Text>()->text(), "00:00:01");
    EXPECT_TRUE(d->Rewards[0].UI->Claimed->activeSelf()) << "day 1 is marked claimed";

    runFor(2.5f);
    EXPECT_EQ(d->CurrentDailyRewardToShowIndex, 1);
    EXPECT_TRUE(at(std::string(kDialogue) + "/Card/Claim").activeSelf());
    click(std::string(kDialogue) + "/Card/Claim");
    EXPECT_EQ(Wallet::coins(engine.prefs()), 300);
}

TEST_F(DailyRewards, UnreadableClaimTimeGivesTheReward) {
    engine.prefs().setString(PrefKeys::LastSavedTime, "yesterday-ish");
    engine.prefs().setInt(PrefKeys::NextDailyRewardToShowIndex, 2);
    launchAt(0);
    ASSERT_TRUE(dialogue());
    EXPECT_EQ(dialogue()->CurrentDailyRewardToShowIndex, 2);
}

TEST_F(DailyRewards, TurnedOffInTheSettingsTheHandlerLeavesAndTheMenuWorks) {
    VAROGameplaySettings::Instance().DailyRewards = false;
    launchAt(0);
    EXPECT_EQ(dialogue(), nullptr);
    EXPECT_EQ(find("DailyRewards"), nullptr);
    click("Canvas/Buttons/Start");
    EXPECT_EQ(sceneName(), "loading");
}

TEST_F(DailyRewards, CountdownText) {
    EXPECT_EQ(DailyRewardDialogueHandler::countdownText(23 * 3600 + 59 * 60 + 58.7), "23:59:58");
    EXPECT_EQ(DailyRewardDialogueHandler::countdownText(61), "00:01:01");
}

}  // namespace
}  // namespace mischief::test
