// The swimming level's rules on the fish: the selected level kept and the others removed, its start
// and starving rate, the prey count, the goal, starving to a single failure, and the unlock count.
#include <gtest/gtest.h>

#include "player/PlayerFixture.h"
#include "player/fish/FishLevel.h"
#include "player/fish/FishLevelSelection.h"
#include "player/fish/FishSimulator.h"

namespace mischief::test {
namespace {

// Builds a fish with a three-entry level list, wakes it, and checks which level is kept and how it
// ends. The selected index goes into the preferences first, since it has to be there before the
// fish object becomes active. Outcomes show on two marker objects, which OnComplete and OnFailed
// switch on. The last test calls the unlock rule directly, without a scene.
class FishLevelTest : public PlayerTest {
  protected:
    void build(int selected) {
        engine.prefs().setInt("SelectedLevel", selected);
        for (int i = 0; i < 3; ++i) {
            roots.push_back(&make("Level" + std::to_string(i)));
            roots.back()->setActive(false);
        }
        goal = &make("Goal", roots[2]);
        goal->transform().setPosition({30, -5, 0});
        won = &make("Won");
        lost = &make("Lost");
        won->setActive(false);
        lost->setActive(false);
        SceneObject& o = make("Fish");
        o.setActive(false);
        o.addComponent<Rigidbody>()->useGravity = false;
        fish = o.addComponent<FishSimulator>();
        level = o.addComponent<FishLevel>();
        // The second entry starts at (5, -2, 5), needs three prey and starves at 4 a second; the
        // third asks for no prey and carries a goal instead.
        level->Levels = {{roots[0], {0, -1, 0}, 0, 2, nullptr, 2, "Eat 2"},
                         {roots[1], {5, -2, 5}, 90, 3, nullptr, 4, "Eat 3"},
                         {roots[2], {0, -1, 0}, 0, 0, goal, 3, "Escape"}};
        level->OnComplete.add({won, "SceneObject", "SetActive", true});
        level->OnFailed.add({lost, "SceneObject", "SetActive", true});
        o.setActive(true);
        step();
    }
    std::vector<SceneObject*> roots;
    SceneObject* goal = nullptr;
    SceneObject* won = nullptr;
    SceneObject* lost = nullptr;
    FishSimulator* fish = nullptr;
    FishLevel* level = nullptr;
};

TEST_F(FishLevelTest, KeepsTheSelectedLevelStartsThereAndCountsPrey) {
    build(1);
    EXPECT_TRUE(roots[1]->activeSelf());
    // The other levels' roots are gone (their objects freed, so looked for by name).
    for (const char* gone : {"Level0", "Level2"})
        engine.forEachObject(true, [&](SceneObject& o) { EXPECT_NE(o.name(), gone); });
    EXPECT_NEAR(glm::length(fish->transform().position() - Vec3{5, -2, 5}), 0, 0.05f);
    EXPECT_FLOAT_EQ(fish->HealthStarvingSpeed, 4);
    level->DeathCall(nullptr);
    level->DeathCall(nullptr);
    EXPECT_FALSE(won->activeSelf());
    level->DeathCall(nullptr);
    EXPECT_TRUE(won->activeSelf());
    // Completing index 1 stores 3, a count of open levels, so index 2 is now open.
    EXPECT_EQ(engine.prefs().getInt("FishUnlockedLevels", 1), 3);
}

TEST_F(FishLevelTest, ReachingTheGoalWinsAndStarvingFailsOnce) {
    build(2);
    // 1.5 short of the goal, which has no collider: being near is enough.
    fish->transform().setPosition({28.5f, -5, 0});
    step();
    EXPECT_TRUE(won->activeSelf());

    // The same level is reused for the failure, so the win is cleared and the fish moved off the
    // goal. At 3 a second, one health lasts about a third of a second.
    won->setActive(false);
    level->Finished = false;
    fish->transform().setPosition({0, -1, 0});
    fish->CurrentHealth = 1;
    runFor(0.5f);
    EXPECT_TRUE(lost->activeSelf());
    EXPECT_EQ(countLog("The fish starved"), 1);
    runFor(0.5f);
    EXPECT_EQ(countLog("The fish starved"), 1);
    EXPECT_FALSE(won->activeSelf());
}

TEST(FishLevelSelectionRule, CompletingOpensTheNextNeverPastTheLast) {
    struct Case {
        int level, unlocked, total, expected;
    };
    // The results match level + 2, held to the total and never below what was open: (2, 3, 3)
    // gives 3, not 4, and replaying level 0 with 3 open keeps 3.
    for (const Case& c : {Case{0, 1, 3, 2}, Case{1, 2, 3, 3}, Case{2, 3, 3, 3}, Case{0, 3, 3, 3}, Case{0, 0, 3, 2}})
        EXPECT_EQ(FishLevelSelection::unlockedAfterCompleting(c.level, c.unlocked, c.total), c.expected)
            << c.level << " " << c.unlocked;
}

}  // namespace
}  // namespace mischief::test
