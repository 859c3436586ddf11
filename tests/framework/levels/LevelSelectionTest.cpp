// The framework, mission and vehicle selections and the selected-level label.
#include <set>

#include "framework/FrameworkFixture.h"
#include "framework/base/PrefKeys.h"
#include "framework/levels/LevelLockManager.h"
#include "framework/levels/RefreshLevelNoOnStart.h"
#include "framework/levels/SelectionManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace mischief::test {
namespace {

using LevelSelection = FrameworkTest;

// Level buttons of the shipped selection that take presses.
std::vector<int> openLevels(FrameworkTest& t, SceneObject& group) {
    // Collects the child indices of the buttons that can be pressed, from 0. Each child of the
    // group needs a Button and a child called Lock, as both are dereferenced without a check.
    std::vector<int> open;
    for (size_t i = 0; i < group.transform().childCount(); ++i) {
        SceneObject& b = group.transform().child(i)->object();
        const bool interactable = b.getComponent<Button>()->interactable;
        const bool lockShown = b.transform().find("Lock")->object().activeSelf();
        // The two must be opposites: an open level with its lock showing, or a closed one without
        // it, fails here by name.
        EXPECT_NE(interactable, lockShown) << b.name();
        if (interactable) open.push_back(static_cast<int>(i));
    }
    return open;
}

TEST_F(LevelSelection, UnlockCountOpensTheFirstLevels) {
    struct Case {
        int stored;  // 0: first launch, nothing stored
        std::vector<int> open;
        int storedAfter;
    };
    for (const Case& c :
         {Case{0, {0}, 1}, Case{3, {0, 1, 2}, 3}, Case{10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10}}) {
        SCOPED_TRACE(c.stored);
        // Zero leaves the key unset, so that case has to come first: the preferences last through
        // the loop, and any earlier count would still be stored.
        if (c.stored) engine.prefs().setInt(PrefKeys::UnlockedLevelsCount, c.stored);
        engine.prefs().setInt(PrefKeys::TotalLevels, 7);  // the selection writes its own 10
        load("LevelSelection");
        EXPECT_EQ(engine.prefs().getInt(PrefKeys::UnlockedLevelsCount), c.storedAfter);
        EXPECT_EQ(engine.prefs().getInt(PrefKeys::TotalLevels), 10);
        EXPECT_EQ(openLevels(*this, at("Canvas/SimpleButtons")), c.open);
    }
    // The log is not cleared between the cases, so three loads leave three lines.
    EXPECT_EQ(countLog("Getting Total Levels 10"), 3);
}

TEST_F(LevelSelection, PickingALevelStoresItAndPlaysTheCutScene) {
    // Four levels are open, which makes Level6 a locked button and Level3 an open one.
    engine.prefs().setInt(PrefKeys::UnlockedLevelsCount, 4);
    engine.prefs().setInt("LevelSelection", 1);  // no first-time help over the buttons
    load("LevelSelection");
    // A locked level takes the touch, opens nothing, and says so: a knock and a shaking lock.
    std::string why;
    SceneObject& lock = at("Canvas/SimpleButtons/Level6/Lock");
    // A copy taken before the press, to compare with the lock both during the shake and after it.
    const Vec3 rest = lock.transform().localPosition();
    EXPECT_FALSE(engine.service<UiService>()->click(at("Canvas/SimpleButtons/Level6"), &why));
    step(3);
    EXPECT_EQ(sceneName(), "LevelSelection");
    EXPECT_NE(lock.transform().localPosition(), rest) << "the lock shakes";
    ASSERT_NE(at("Canvas/SimpleButtons/Level6").getComponent<AudioSource>(), nullptr);
    runFor(0.5f);
    EXPECT_EQ(lock.transform().localPosition(), rest) << "and comes back to rest";
    click("Canvas/SimpleButtons/Level3");
    // The stored level counts from 0, so the button Level3 stores 2.
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::SelectedLevel), 2);
    EXPECT_EQ(sceneName(), "CutScene");
}

TEST_F(LevelSelection, SelectionButtonsStoreTheirWayBack) {
    engine.prefs().setInt("LevelSelection", 1);
    struct Case {
        const char* button;
        const char* scene;
        const char* key;
        const char* value;
    };
    // An empty key means that the button stores no way back. Products returns to MainMenu even
    // when opened from here, while Store returns to this scene.
    for (const Case& c : {Case{"Canvas/Back", "startMenu", "", ""},
                          Case{"Canvas/Store", "loading", "StoreBackScene", "LevelSelection"},
                          Case{"Canvas/Products", "loading", "ProductBackScene", "MainMenu"}}) {
        SCOPED_TRACE(c.button);
        load("LevelSelection");
        click(c.button);
        EXPECT_EQ(sceneName(), c.scene);
        if (*c.key) {
            EXPECT_EQ(engine.prefs().getString(c.key), c.value);
        }
    }
}

TEST_F(LevelSelection, MissionLocksFollowTheEightKeys) {
    // Key i belongs to the object Mission i + 2. The strings must match the stored keys letter for
    // letter, or the lock manager reads nothing for that mission.
    const char* keys[] = {"levelTwo", "levelThere", "levelFour",  "levelFive",
                          "levelSix", "levelSeven", "levelEight", "levelNine"};
    // Positions 0, 1, 3 and 7 split the eight missions into four open and four locked, which is
    // where both log counts of 4 below come from.
    const std::set<int> unlocked = {0, 1, 3, 7};
    for (int i : unlocked) engine.prefs().setInt(keys[i], 1);
    SceneObject& o = make("Missions");
    o.setActive(false);
    auto* locks = o.addComponent<LevelLockManager>();
    for (int i = 0; i < 8; ++i) {
        SceneObject& b = make("Mission" + std::to_string(i + 2));
        b.addComponent<Button>();
        make("Label", &b);
        make("Lock", &b);
        locks->buttons.push_back(&b);
    }
    o.setActive(true);
    // The second frame lets removed children really go before they are counted: an open mission
    // keeps one of its two, a locked one keeps both.
    step(2);
    for (int i = 0; i < 8; ++i) {
        SceneObject& b = *locks->buttons[i];
        const bool open = unlocked.count(i) != 0;
        EXPECT_EQ(b.transform().childCount(), open ? 1u : 2u) << keys[i];
        EXPECT_EQ(b.getComponent<Button>()->interactable, open) << keys[i];
        EXPECT_EQ(locks->levelLocks[i], open ? 1 : 0);
    }
    EXPECT_EQ(countLog("level num: 1"), 4);
    EXPECT_EQ(countLog("value of num is now  0"), 4);

    // The number is stored as given, without a shift. No frame follows, so the load is only
    // pending when checked.
    locks->startLevel(5);
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::SelectedLevel), 5);
    EXPECT_TRUE(engine.scenes().loadPending());
}

TEST_F(LevelSelection, VehicleSelectionWrapsRound) {
    SceneObject& o = make("Vehicles");
    o.setActive(false);
    auto* sel = o.addComponent<SelectionManager>();
    for (int i = 0; i < 3; ++i) {
        sel->jets.push_back(&make("Jet" + std::to_string(i)));
        sel->descriptions.push_back(&make("About" + std::to_string(i)));
    }
    // A stopped clock going in shows that activation alone sets the scale back to 1, before any
    // frame runs.
    engine.time().setTimeScale(0);
    o.setActive(true);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
    struct Move {
        bool right;
        int index;
    };
    // The selection starts at 0, so the first move left wraps to 2, and the last move right wraps
    // from 2 back to 0.
    for (const Move& m :
         {Move{false, 2}, Move{false, 1}, Move{false, 0}, Move{true, 1}, Move{true, 2}, Move{true, 0}}) {
        if (m.right)
            sel->moveRight();
        else
            sel->moveLeft();
        ASSERT_EQ(sel->index, m.index);
        // Jet and description are matched by position, so after each move exactly the pair at the
        // index may be active.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(sel->jets[i]->activeSelf(), i == m.index);
            EXPECT_EQ(sel->descriptions[i]->activeSelf(), i == m.index);
        }
    }
    sel->jetSelection(2);
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::SelectedJet), 2);
}

TEST_F(LevelSelection, LabelShowsPrefixAndSelectedLevel) {
    engine.prefs().setInt(PrefKeys::SelectedLevel, 4);
    SceneObject& o = make("Label");
    auto* text = o.addComponent<Text>();
    o.addComponent<RefreshLevelNoOnStart>();
    // The label is written when the component starts, so the level has to be stored before this
    // frame.
    step();
    EXPECT_EQ(text->text(), "Level 4");
}

}  // namespace
}  // namespace mischief::test
