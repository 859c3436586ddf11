// The mission spine: level moves and unlock keys, level groups and markers, the objective panel.
#include <set>

#include "MissionsFixture.h"
#include "missions/progression/ObjectiveManager.h"

namespace mischief::test {
namespace {

using Progression = MissionsTest;

// Covers what nextLevel leaves behind: the unlock key in the preferences, the new currentLevel,
// the scene name for the loading scene and a pending load. Levels count from 0 and the keys are
// words counted from one, so finishing level 0 unlocks "levelTwo", which is index 1.
TEST_F(Progression, NextLevelWritesTheLevelsKeyAndGoesOnThroughLoading) {
    struct Case {
        int level;
        const char* key;  // nullptr: no key written
        int next;         // -1: a drawn level
    };
    // Preference keys match only when spelt alike, so "levelThere" has to stay exactly as it is
    // written here. Level 8 has no key after it and goes on to a drawn level, marked by -1.
    const Case cases[] = {
        {0, "levelTwo", 1}, {1, "levelThere", 2}, {4, "levelSix", 5}, {7, "levelNine", 8}, {8, nullptr, -1}};
    // Gives the active scene a known name, which the check on the stored scene name relies on.
    load("startMenu");
    GameManager& gm = controller();
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Starts from a different name, so the later check passes only if nextLevel overwrites it.
        engine.prefs().setString("VAROSceneToLoadName", "MainMenu");
        PlayerPositionManager::currentLevel = c.level;
        // Clears what earlier cases wrote; otherwise a key left at 1 could pass for one written by
        // this case.
        for (const char* k : {"levelTwo", "levelThere", "levelSix", "levelNine"}) engine.prefs().setInt(k, 0);
        gm.nextLevel();
        if (c.key) {
            EXPECT_EQ(engine.prefs().getInt(c.key), 1);
        } else {
            for (const char* k : {"levelTwo", "levelThere", "levelSix", "levelNine"})
                EXPECT_EQ(engine.prefs().getInt(k), 0) << k;
        }
        if (c.next >= 0) {
            EXPECT_EQ(PlayerPositionManager::currentLevel, c.next);
        }
        // The loading scene must come back to this very scene, whatever was stored before.
        EXPECT_EQ(engine.prefs().getString("VAROSceneToLoadName"), "startMenu");
        // A load is requested but not carried out at this point. The loop does not step, so the
        // scene is still "startMenu" when the next case begins.
        EXPECT_TRUE(engine.scenes().loadPending());
    }
}

// Checks the random draw by its range. With a uniform draw over 0 to 7, the chance that 200 tries
// miss one given level is (7/8)^200, roughly 3 in 10^12, so requiring both 0 and 7 does not make
// the test flicker.
TEST_F(Progression, AfterTheLastLevelALevelBelowItIsDrawn) {
    load("startMenu");
    GameManager& gm = controller();
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        // nextLevel replaces currentLevel, so it is put back to the last level before each draw.
        PlayerPositionManager::currentLevel = 8;
        gm.nextLevel();
        drawn.insert(PlayerPositionManager::currentLevel);
    }
    // std::set keeps its values sorted: the first is the lowest level drawn and the last the
    // highest.
    EXPECT_EQ(*drawn.begin(), 0);
    EXPECT_EQ(*drawn.rbegin(), 7);  // 8 is never drawn
    EXPECT_GT(drawn.size(), 5u);
}

// With selectLevelByChoice set, the manager writes the unlock key for enterLevelNo without a call
// to nextLevel. The numbering is the same, so 3 gives "levelFive"; 8 and -1 are outside the levels
// that have a following key and write nothing.
TEST_F(Progression, UnlockByChoiceHappensBeforeTheFirstFrame) {
    struct Case {
        int level;
        const char* key;
    };
    for (const Case c : {Case{3, "levelFive"}, Case{8, nullptr}, Case{-1, nullptr}}) {
        SCOPED_TRACE(c.level);
        engine.prefs().setInt("levelFive", 0);
        // The object is created hidden so that the fields below are set before the component wakes
        // on setActive.
        SceneObject& o = hidden("Chooser");
        GameManager* gm = o.addComponent<GameManager>();
        gm->selectLevelByChoice = true;
        gm->enterLevelNo = c.level;
        o.setActive(true);
        step();
        // Confirms that no neighbouring key is written along with the right one. "levelFive" is
        // left out of this list because its expected value depends on the case.
        for (const char* k :
             {"levelTwo", "levelThere", "levelFour", "levelSix", "levelSeven", "levelEight", "levelNine"})
            EXPECT_EQ(engine.prefs().getInt(k), 0) << k;
        EXPECT_EQ(engine.prefs().getInt("levelFive"), c.key ? 1 : 0);
        // Removes this chooser and lets a frame pass before the next case makes its own.
        engine.destroy(o);
        step();
    }
}

// Pausing and failing both stop time by setting the time scale to 0. Resume and the retry button
// have to set it back to 1, because the time scale does not belong to the scene and a reload alone
// would not restore it.
TEST_F(Progression, MenusHoldTimeAndARestartStartsItAgain) {
    load("Missions");
    click("MissionLevel0/Intro/IntroCanvas/SkipButton");  // the intro holds the interface aside
    auto* gm = engine.findObjectOfType<GameManager>();
    ASSERT_NE(gm, nullptr);
    gm->pauseGame();
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(shown(gm->pauseMenu));
    gm->resumeGame();
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(shown(gm->pauseMenu));

    gm->levelFailed();
    EXPECT_EQ(timeScale(), 0);
    click("Canvas/LevelFailedMenu/Panel/RetryButton");
    step();
    EXPECT_EQ(sceneName(), "Missions");
    EXPECT_EQ(timeScale(), 1);
    click("MissionLevel0/Intro/IntroCanvas/SkipButton");
    // Retry loaded the scene anew, so gm belongs to the old one and must not be used any more. The
    // manager is looked up again.
    auto* fresh = engine.findObjectOfType<GameManager>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(shown(fresh->levelFailedMenu));

    // A late failure after a completion shows both: the menus do not know each other.
    fresh->levelComplete();
    fresh->levelFailed();
    EXPECT_TRUE(shown(fresh->levelFailedMenu));
    EXPECT_TRUE(shown(fresh->levelCompleteMenu));
    click("Canvas/LevelCompleteMenu/Panel/MenuButton");
    EXPECT_EQ(countLog("back to main menu ad"), 1);
    EXPECT_EQ(sceneName(), "startMenu");
}

// Two index-driven switches in one scene, each tried with a valid index and with one outside its
// list.
TEST_F(Progression, EnvironmentsAndPrankMenus) {
    GameManager& gm = controller();
    for (int i = 0; i < 3; ++i) gm.environments.push_back(&make("Env" + std::to_string(i)));
    gm.prankFailedStr = {"too early", "too late"};
    gm.prankFailedMenu = &hidden("PrankFailed");
    gm.prankFailedExplanation = &label("Why");
    step();
    gm.manageEnvironments(1);
    EXPECT_EQ(countLog("manageEnvironments 1"), 1);
    EXPECT_FALSE(shown(gm.environments[0]));
    EXPECT_TRUE(shown(gm.environments[1]));
    EXPECT_FALSE(shown(gm.environments[2]));
    gm.manageEnvironments(5);  // outside the list: every environment hides
    EXPECT_FALSE(shown(gm.environments[1]));

    // Indexes count from 0, so 1 picks the second text. The same call shows the menu and stops
    // time.
    gm.prankFailed(1);
    EXPECT_EQ(gm.prankFailedExplanation->text(), "too late");
    EXPECT_TRUE(shown(gm.prankFailedMenu));
    EXPECT_EQ(timeScale(), 0);
    // An index the list does not have still shows the menu, and says which text was missing.
    gm.prankFailed(9);
    EXPECT_TRUE(log.contains("GameManager on 'GameManager': prankFailedStr has no text 9"));
}

// The groups are held as Ref because the tests look at them after some have been destroyed, when a
// Ref reads as false. starts and cams are plain pointers to children of the groups, so they may be
// followed only for a level whose group survived.
struct LevelScene {
    PlayerPositionManager* ppm;
    std::vector<Ref<SceneObject>> groups;
    std::vector<SceneObject*> starts, cams;
    SceneObject* hero;
    SceneObject* camera;
};

class LevelGroups : public MissionsTest {
  protected:
    // Builds the manager on a hidden object, so a test can still set currentLevel before
    // activating it. Level i gets its start marker at (i, 0, 10) and its camera marker at (i, 5,
    // 0), so a final position tells which level's markers were used.
    LevelScene build(int levels) {
        LevelScene s;
        SceneObject& o = hidden("Positions");
        s.ppm = o.addComponent<PlayerPositionManager>();
        for (int i = 0; i < levels; ++i) {
            // Groups start hidden, so a group found active later was activated by the manager. The
            // markers are its children and vanish with it.
            SceneObject& g = hidden("Level" + std::to_string(i));
            SceneObject& start = make("Start", &g);
            start.transform().setPosition({float(i), 0, 10});
            SceneObject& cam = make("Cam", &g);
            cam.transform().setPosition({float(i), 5, 0});
            s.groups.push_back(&g);
            s.starts.push_back(&start);
            s.cams.push_back(&cam);
            s.ppm->levelItems.push_back(&g);
            s.ppm->playerPositions.push_back(&start);
            s.ppm->CameraPos.push_back(&cam);
        }
        s.hero = &make("Hero");
        s.camera = &make("Camera");
        s.ppm->playerHolder = s.hero;
        s.ppm->MainCam = s.camera;
        return s;
    }
};

// Of nine groups only number 6 may remain, and it must be active. Hero and camera take the
// positions of its markers: (6, 0, 10) and (6, 5, 0).
TEST_F(LevelGroups, OnlyTheCurrentLevelSurvivesAndPlacesHeroAndCamera) {
    LevelScene s = build(9);
    PlayerPositionManager::currentLevel = 6;
    s.ppm->object().setActive(true);
    step(2);
    EXPECT_EQ(countLog("Player positon6"), 1);
    for (int i = 0; i < 9; ++i) {
        const Ref<SceneObject>& g = s.groups[i];
        if (i == 6) {
            ASSERT_TRUE(g);
            EXPECT_TRUE(g->activeInHierarchy());
        } else {
            EXPECT_FALSE(g) << "level group " << i << " still exists";
        }
    }
    EXPECT_EQ(s.hero->transform().position(), (Vec3{6, 0, 10}));
    EXPECT_EQ(s.camera->transform().position(), (Vec3{6, 5, 0}));
    EXPECT_TRUE(s.starts[6]->activeSelf());
}

// Level 5 is past the end of three groups. All groups go, the hero keeps its place, and each
// missing entry gets a log line of its own.
TEST_F(LevelGroups, ALevelWithoutGroupOrMarkersLeavesTheSceneAsItWas) {
    LevelScene s = build(3);
    // No marker stands at (1, 2, 3), so finding the hero there afterwards means it was not moved.
    s.hero->transform().setPosition({1, 2, 3});
    PlayerPositionManager::currentLevel = 5;
    s.ppm->object().setActive(true);
    step(2);
    for (const Ref<SceneObject>& g : s.groups) EXPECT_FALSE(g);
    EXPECT_EQ(s.hero->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(
        log.contains("PlayerPositionManager on 'Positions': levelItems has no group for level 5; every level "
                     "group is removed"));
    EXPECT_TRUE(
        log.contains("PlayerPositionManager on 'Positions': playerPositions has no marker for level 5; "
                     "the player stays where the scene put it"));
}

// Levels 0 and 3 have a text that replaces the label's; 5 and 8 have none, and the label keeps
// what the scene gave it.
TEST_F(Progression, ObjectivePanelShowsTheLevelsTextOrKeepsTheScenes) {
    struct Case {
        int level;
        const char* text;
    };
    const Case cases[] = {
        {0, "Meet the agent Charlie to get the update of crime news"},
        {3, "Find the locker to steal the file. Don't forget to turn off the camera."},
        {5, "placed by the scene"},
        {8, "placed by the scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PlayerPositionManager::currentLevel = c.level;
        SceneObject& o = hidden("Objective");
        auto* om = o.addComponent<ObjectiveManager>();
        // Made visible, so the check straight after activation shows that the component itself
        // hides the panel on waking.
        om->objectiveMenu = &make("Panel");
        om->objectiveTEXT = &label("Line", "placed by the scene");
        o.setActive(true);
        EXPECT_FALSE(om->objectiveMenu->activeSelf());  // hidden on creation, shown before the first frame
        step();
        EXPECT_TRUE(om->objectiveMenu->activeSelf());
        EXPECT_EQ(om->objectiveTEXT->text(), c.text);
        EXPECT_EQ(timeScale(), 1);  // play goes on under the panel
        // The panel stays up until ready is called, which closes it at once, without waiting for a
        // frame.
        om->ready();
        EXPECT_FALSE(om->objectiveMenu->activeSelf());
        engine.destroy(o);
        step();
    }
}

}  // namespace
}  // namespace mischief::test
