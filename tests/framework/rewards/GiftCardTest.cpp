// Gift tiers and the gift card screen: what a tier can give and how often, empty and exhausted
// tiers, the tier a level draws from, and the screen after a passed prank paying from its tier.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framework/FrameworkFixture.h"
#include "framework/base/PrefKeys.h"
#include "framework/rewards/RandomCardGiftGenerator.h"
#include "framework/rewards/RandomCardTier.h"
#include "framework/rewards/Wallet.h"
#include "platform/ui/Text.h"
#include "prank/UIController.h"

namespace mischief::test {
namespace {

// The balances and product counts live in the engine's preferences. The tiers pay into them
// without being handed them, so the tests measure a gift by reading the preferences before and
// after.
class GiftCards : public FrameworkTest {
  protected:
    Preferences& p() { return engine.prefs(); }
};

TEST_F(GiftCards, CoinOnlyTierGivesEachAmountEqually) {
    RandomCardTier tier;
    tier.Coins = {50, 100};
    tier.GiveProduct = tier.GiveDiamonds = false;
    std::map<std::string, int> seen;
    int total = 0;
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) {
        const int before = Wallet::coins(p());
        const std::string message = tier.GiveRandomGift();
        const int paid = Wallet::coins(p()) - before;
        // The message is compared with the change in the balance, so a text that names one amount
        // while another is paid fails on that very draw.
        EXPECT_EQ(message, Wallet::coinsMessage(paid));
        ++seen[message];
        total += paid;
    }
    ASSERT_EQ(seen.size(), 2u);
    // About 1000 of the 2000 draws should pay 50, with a slack of 200. A fair pick strays by about
    // 22 (one standard deviation), so chance will practically not fail this. The literal must
    // match the wallet's spelling, or the lookup adds a zero entry.
    EXPECT_NEAR(seen["Congratulations You Have Recieved 50 Coins"], kDraws / 2, kDraws / 10);
    EXPECT_EQ(Wallet::diamonds(p()), 0);
    EXPECT_EQ(Wallet::coins(p()), total);
}

TEST_F(GiftCards, EmptyAndExhaustedTiers) {
    // Settings products: 0 and 1 consumable, 2 ("Golden Hammer") and 3 ("Clown Nose") not.
    RandomCardTier nothing;
    // With every kind switched off the answer is "No Gift". A tier that has products but none left
    // to give answers "No Gift Left" instead.
    nothing.GiveProduct = nothing.GiveCoins = nothing.GiveDiamonds = false;
    EXPECT_EQ(nothing.GiveRandomGift(), "No Gift");

    RandomCardTier owned;
    owned.ProductIds = {2, 3};
    owned.GiveCoins = owned.GiveDiamonds = false;
    // Product ids start at 0 and their preference keys at 1: id 2 is stored under "Product3" and
    // id 3 under "Product4". This line makes the Golden Hammer owned, so only the Clown Nose can
    // be drawn.
    p().setInt("Product3", 1);
    EXPECT_EQ(owned.GiveRandomGift(), "Congratulations You Have Recieved Clown Nose");
    EXPECT_EQ(p().getInt("Product4"), 1);
    EXPECT_EQ(owned.GiveRandomGift(), "No Gift Left") << "both non-consumables are owned";
    EXPECT_EQ(owned.GiveRandomGift(), "No Gift Left");

    // With coins beside them, an owned product is drawn again as coins.
    RandomCardTier mixed = owned;
    mixed.GiveCoins = true;
    mixed.Coins = {25};
    // The copied tier still lists both owned products. Repeating the draw makes it likely that
    // some draws land on a product first and have to fall back to coins.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(mixed.GiveRandomGift(), Wallet::coinsMessage(25));
}

TEST_F(GiftCards, TierFollowsTheSelectedLevel) {
    struct Case {
        int selected, total, tiers, tier;
    };
    // The values fit selected * tiers / total, rounded down: 4 * 5 / 10 is 2, and 5 * 3 / 10 is 1.
    // Level 10 of 10 would give 3 and is held at the last index, 2. A total of 0 gives tier 0
    // instead of a division.
    for (const Case& c : {Case{4, 10, 5, 2}, Case{0, 10, 3, 0}, Case{9, 10, 3, 2}, Case{5, 10, 3, 1},
                          Case{10, 10, 3, 2} /* past the last level: kept in the list */,
                          Case{3, 0, 3, 0} /* no level count */}) {
        EXPECT_EQ(RandomCardGiftGenerator::tierForLevel(c.selected, c.total, c.tiers), c.tier)
            << c.selected << " of " << c.total << " over " << c.tiers;
    }
}

TEST_F(GiftCards, PassedPrankOpensTheGiftCardsAndPaysFromTheLevelsTier) {
    p().setInt(PrefKeys::SelectedLevel, 9);  // the last level: the richest tier
    p().setInt(PrefKeys::TotalLevels, 10);
    load("GamePlay");
    auto* ui = at("Canvas").getComponent<UIController>();
    ASSERT_TRUE(ui);
    ui->prankPassed(1);
    step();
    ASSERT_TRUE(at("Canvas/PassMenu/GiftButton").activeInHierarchy());
    click("Canvas/PassMenu/GiftButton");
    EXPECT_TRUE(at("Canvas/GiftCards").activeSelf());
    EXPECT_FALSE(at("Canvas/PassMenu/GiftButton").activeSelf()) << "one gift per pass";
    // The way out stays hidden until a card is picked, so the screen cannot be left by this button
    // without a gift.
    EXPECT_FALSE(at("Canvas/GiftCards/DoneButton").activeSelf());

    click("Canvas/GiftCards/Cards/Card1");
    // Level 9 of 10 over three tiers gives index 2, and the log line shows the screen chose that
    // tier.
    EXPECT_EQ(countLog("Tier 2"), 1);
    const std::string message = at("Canvas/GiftCards/RandomCardResult").getComponent<Text>()->text();
    // The draw is random, so the test accepts any gift this tier can give: three coin amounts,
    // three diamond amounts or three products.
    const std::set<std::string> tierTwo = {Wallet::coinsMessage(300),
                                           Wallet::coinsMessage(500),
                                           Wallet::coinsMessage(800),
                                           Wallet::diamondsMessage(5),
                                           Wallet::diamondsMessage(8),
                                           Wallet::diamondsMessage(10),
                                           "Congratulations You Have Recieved Water Balloon Pack",
                                           "Congratulations You Have Recieved Golden Hammer",
                                           "Congratulations You Have Recieved Clown Nose"};
    EXPECT_TRUE(tierTwo.count(message)) << message;
    // Any of the possible gifts raises exactly one of these numbers from zero. The sum therefore
    // proves a payment without knowing which gift was drawn.
    const int paid = Wallet::coins(p()) + Wallet::diamonds(p()) + p().getInt("Product2") +
                     p().getInt("Product3") + p().getInt("Product4");
    EXPECT_GT(paid, 0) << "the gift landed in a balance or a product count";
    // All three cards go after one pick, so a second card cannot be turned for another gift.
    for (const char* card : {"Card0", "Card1", "Card2"})
        EXPECT_FALSE(at(std::string("Canvas/GiftCards/Cards/") + card).activeSelf());

    click("Canvas/GiftCards/DoneButton");
    EXPECT_FALSE(at("Canvas/GiftCards").activeSelf());
    EXPECT_TRUE(at("Canvas/PassMenu").activeSelf()) << "back to the pass menu's buttons";
    EXPECT_EQ(countLog("Gift Message 2"), 1);
}

TEST_F(GiftCards, DoneTellsTheGameplayScreens) {
    SceneObject& screens = make("Screens");
    auto* handler = screens.addComponent<GameplayScreensHandler>();
    SceneObject& cardScreen = make("Cards");
    handler->RandomCardScreen = &cardScreen;
    auto* gifts = cardScreen.addComponent<RandomCardGiftGenerator>();
    gifts->ObjectToRecieveMessageAfterGiftRecieve = &screens;
    // The receiver's method is found by this text at run time. Renaming the handler's method
    // without changing the string would still compile, but the gift would no longer reach the
    // gameplay screens.
    gifts->Message = "GiftDidGivenNonStatic";
    step();
    gifts->GiftMessage();
    EXPECT_EQ(countLog("Gift Did Given Non Static"), 1);
    EXPECT_FALSE(cardScreen.activeSelf());
}

}  // namespace
}  // namespace mischief::test
