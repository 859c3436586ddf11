// Completion chats, black-out and failure screens, and the trigger components that end a level.
#include <string>
#include <vector>

#include "MissionsFixture.h"
#include "missions/completion/CubeHandler.h"
#include "missions/completion/DestinationManager.h"
#include "missions/completion/DestionationScript.h"
#include "missions/completion/Destroyer.h"
#include "missions/completion/GameCompleteScript.h"
#include "missions/completion/SaveTheBriefcase.h"
#include "missions/completion/ShowLevelObjects.h"
#include "missions/completion/agentMeetingScript.h"
#include "missions/completion/captureBriefcase.h"
#include "platform/physics/NavMeshAgent.h"

namespace mischief::test {
namespace {

// A chat wired by hand to its controller, its hidden panel and black-out, and a next button inside
// the panel, so hiding the panel hides the button with it. SetUp takes no step after the wiring,
// so a test can still change the level or a field before it runs the first frame.
class Chat : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        gm = &controller();
        SceneObject& o = make("GameComplete");
        chat = o.addComponent<GameCompleteScript>();
        chat->gm = gm;
        chat->chatMenu = &hidden("ChatMenu");
        chat->chatText = &label("ChatText");
        chat->BlackOutHandler = &hidden("BlackOut");
        SceneObject& next = make("NextButton", chat->chatMenu.get());
        chat->nextButton = next.addComponent<Button>();
        controls = &make("Joystick");
        // The null stands for an empty slot in the list; hiding the listed objects has to get past
        // it.
        chat->inactiveObjects = {controls, nullptr};
    }
    // Every line of a chat, opening it and pressing next until the panel closes.
    std::vector<std::string> readChat() {
        // The text is read before each press, so the list holds one entry per screen. The limit of
        // 10 presses, well above the longest chat of four lines, ends the loop if the panel does
        // not close.
        std::vector<std::string> lines;
        chat->showChat();
        for (int presses = 0; presses < 10 && chat->chatMenu->activeSelf(); ++presses) {
            lines.push_back(chat->chatText->text());
            chat->nextButtonClick();
        }
        return lines;
    }

    GameManager* gm = nullptr;
    GameCompleteScript* chat = nullptr;
    SceneObject* controls = nullptr;
};

TEST_F(Chat, EachMissionHasItsLinesOneScreenAPress) {
    // Indexed by level, 0 to 4, and compared character for character. The chats have 3, 3, 4, 4
    // and 3 lines, so the check also covers how many presses close the panel.
    const std::vector<std::vector<std::string>> chats = {
        {"Hello, Agent X I have to share something very secret with you. Listen carefully!!!",
         "Two people are going to meet tomorrow in which they are going to share a black color briefcase",
         "Get that bag without let them know"},
        {"Weldone Agent X, You did a wonderful Job!!!",
         "Now you have to steal the nuclear liquid from a high alert laser system.",
         "Remember not to touch the laser lights"},
        {"Weldone Agent X, You did a wonderful Job!!!", "Now you are ready to move to the next mission",
         "There is a secret file in the bank cupboards. Go to bank during the vacation time",
         "Remember don't forget to turn off the CCTV camera otherwise you will regret"},
        {"Weldone Agent X, You did a wonderful Job!!!", "Now you are ready to move to the next mission",
         "There is a bomb in the yellow cab, enemies have planned to destroy it in the public",
         "Move that car to the safe point"},
        {"Weldone Agent X, You did a wonderful Job!!!", "you have completed all your missions succesfully",
         "Now wait till the next orders"},
    };
    step();
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        PlayerPositionManager::currentLevel = level;
        EXPECT_EQ(readChat(), chats[level]);
        // Closing the chat sets the count back, so the next one starts at its first line on the
        // same component.
        EXPECT_EQ(chat->messageCount, 0);
        // The last press has queued the black-out's end and what follows it. These calls are
        // dropped so that none is left over when the next level's chat opens.
        chat->cancelInvoke();
    }
    EXPECT_EQ(countLog("Level completed"), 5);
}

TEST_F(Chat, ALevelWithoutChatShowsThreeEmptyScreens) {
    step();
    // Level 6 has no lines of its own. Three screens are shown all the same, and three presses
    // close the panel.
    PlayerPositionManager::currentLevel = 6;
    EXPECT_EQ(readChat(), (std::vector<std::string>{"", "", ""}));
}

// With the closing press as zero, the black-out lasts from 0 to 3 s and the menu opens at 4 s. The
// waits below look just before and just after both moments: at 2.9, 3.1, 3.9 and 4.1 s.
TEST_F(Chat, BlackOutForThreeSecondsThenTheMenuOneSecondLater) {
    PlayerPositionManager::currentLevel = 2;
    step();
    chat->showChat();
    for (int i = 0; i < 3; ++i) chat->nextButtonClick();
    EXPECT_TRUE(chat->chatMenu->activeSelf());  // level 2 takes a fourth press
    chat->nextButtonClick();
    EXPECT_FALSE(chat->chatMenu->activeSelf());
    EXPECT_TRUE(chat->BlackOutHandler->activeSelf());
    wait(2.9f);
    EXPECT_TRUE(chat->BlackOutHandler->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(timeScale(), 1);  // play goes on under the black-out
    wait(0.2f);
    EXPECT_FALSE(chat->BlackOutHandler->activeSelf());
    // The joystick goes when the black-out ends, not when it starts.
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(countLog("Game Complete method calling"), 1);
    EXPECT_FALSE(gm->levelCompleteMenu->activeSelf());
    wait(0.8f);
    EXPECT_FALSE(gm->levelCompleteMenu->activeSelf());
    wait(0.2f);
    EXPECT_TRUE(gm->levelCompleteMenu->activeSelf());
    EXPECT_EQ(countLog("level complete"), 1);
    EXPECT_EQ(timeScale(), 0);
}

TEST_F(Chat, FailureScreensShowTheirReasonThenTheFailedMenu) {
    // Both screens share the 3 s delay and the failed menu. They differ in the text and in the
    // next button, which one leaves visible but not interactable and the other hides.
    struct Case {
        void (*screen)(GameCompleteScript&);
        const char* line;
        bool buttonShown;
        bool buttonInteractable;
    };
    const Case cases[] = {
        {[](GameCompleteScript& s) { s.showLevelFailedFour(); }, "You didn't turn off the camera.", true, false},
        {[](GameCompleteScript& s) { s.showLevelFailedTwo(); }, "You are supposed to distract your opponents first",
         false, true},
    };
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The case before ended with the failed menu open, the button switched off and time
        // stopped. Left at time scale 0, the 3 s delay of this case would not run out.
        gm->levelFailedMenu->setActive(false);
        chat->nextButton->interactable = true;
        engine.time().setTimeScale(1);
        c.screen(*chat);
        EXPECT_TRUE(chat->chatMenu->activeSelf());
        EXPECT_EQ(chat->chatText->text(), c.line);
        EXPECT_EQ(chat->nextButton->object().activeSelf(), c.buttonShown);
        EXPECT_EQ(chat->nextButton->interactable, c.buttonInteractable);
        wait(2.9f);
        EXPECT_FALSE(gm->levelFailedMenu->activeSelf());
        wait(0.2f);
        EXPECT_TRUE(gm->levelFailedMenu->activeSelf());
        EXPECT_EQ(timeScale(), 0);
        EXPECT_FALSE(chat->chatMenu->activeSelf());
        EXPECT_TRUE(chat->nextButton->object().activeSelf());
    }
}

TEST_F(Chat, AMissingControllerIsNamedNotACrash) {
    chat->gm = nullptr;
    step();
    chat->BlackOutController();
    // 4.2 s is past the 3 s black-out plus the 1 s delay, so the point that needs the controller
    // has been reached. Time keeps running afterwards because no menu has stopped it.
    wait(4.2f);
    EXPECT_TRUE(log.contains(
        "GameCompleteScript on 'GameComplete' has no GameManager (field gm); the menu cannot open"));
    EXPECT_EQ(timeScale(), 1);
}

// Two triggers work one after the other: the briefcase disappears when the hero touches it, then
// the hand-over spot decides by the opponent's agent. With the agent disabled the mission fails;
// with it enabled the completion chat opens.
TEST_F(Chat, TheBriefcaseSpotNeedsTheOpponentsWalkingAway) {
    SceneObject& opponent = make("Opponent");
    NavMeshAgent* agent = opponent.addComponent<NavMeshAgent>();
    // Switched on after its fields are set, so the component starts up with its references in
    // place.
    SceneObject& spot = hidden("HandOver");
    auto* save = spot.addComponent<SaveTheBriefcase>();
    save->GameComplete = &chat->object();
    save->opponent = &opponent;
    SceneObject& briefcase = make("Briefcase");
    briefcase.addComponent<captureBriefcase>();
    spot.setActive(true);
    step();
    Collider& hero = body("MyPlayer", "Hero");
    Collider& stranger = body("Untagged");
    PlayerPositionManager::currentLevel = 1;

    enter(briefcase, stranger);
    EXPECT_TRUE(briefcase.activeSelf());
    enter(briefcase, hero);
    EXPECT_FALSE(briefcase.activeSelf());
    EXPECT_EQ(countLog("briefcase is stolen"), 1);

    agent->setEnabled(false);
    enter(spot, hero);
    EXPECT_EQ(chat->chatText->text(), "You are supposed to distract your opponents first");
    wait(3.1f);
    EXPECT_TRUE(gm->levelFailedMenu->activeSelf());

    // The failed menu has stopped time; it is set running again before the second visit to the
    // spot.
    engine.time().setTimeScale(1);
    agent->setEnabled(true);
    enter(spot, hero);
    EXPECT_EQ(countLog("we have met with the agent Charlie"), 1);
    EXPECT_EQ(chat->chatText->text(), "Weldone Agent X, You did a wonderful Job!!!");
}

TEST_F(Chat, CharlieOpensTheChatForTheHeroOnly) {
    SceneObject& charlie = hidden("Charlie");
    charlie.addComponent<agentMeetingScript>()->GameComplete = &chat->object();
    SceneObject& stray = hidden("Stray");
    stray.addComponent<agentMeetingScript>()->GameComplete = &make("NoChat");
    charlie.setActive(true);
    stray.setActive(true);
    step();
    // The wiring is checked at start-up: the message is there before anyone has touched Stray.
    EXPECT_TRUE(
        log.contains("agentMeetingScript on 'Stray': GameComplete 'NoChat' carries no GameCompleteScript; "
                     "the chat will not open"));
    enter(charlie, body("Player"));
    EXPECT_FALSE(chat->chatMenu->activeSelf());
    Collider& hero = body("MyPlayer", "Hero");
    enter(stray, hero);  // no chat to open: nothing happens
    enter(charlie, hero);
    EXPECT_TRUE(chat->chatMenu->activeSelf());
    EXPECT_EQ(chat->totalScreens, 3);
}

class Triggers : public MissionsTest {
  protected:
    // The hero with the guide marker where the pick-up and drop-off points look for it: child 8, its
    // child 6, its child 0.
    SceneObject& heroWithGuide(SceneObject*& marker) {
        SceneObject& hero = engine.activeScene().createObject("Hero");
        hero.setTag("MyPlayer");
        SceneObject* level = &hero;
        // Makes children 0 to depth under the current object and goes down into the last one, so
        // its child index equals depth: 9, 7 and 1 children on the three levels. The others just
        // fill the lower indices.
        for (int depth : {8, 6, 0}) {
            SceneObject* pick = nullptr;
            for (int i = 0; i <= depth; ++i) {
                SceneObject& c = engine.activeScene().createObject("C" + std::to_string(i), level);
                if (i == depth) pick = &c;
            }
            level = pick;
        }
        marker = level;
        marker->setActive(false);
        return hero;
    }
};

TEST_F(Triggers, TheSeventhCubeCompletesTheLevel) {
    GameManager& gm = controller();
    gm.ScoreText = &label("Score");
    std::vector<SceneObject*> cubes;
    for (int i = 0; i < 7; ++i) {
        SceneObject& c = make("Cube" + std::to_string(i));
        c.addComponent<CubeHandler>();
        cubes.push_back(&c);
    }
    step();
    EXPECT_EQ(gm.ScoreText->text(), "0 / 7");
    Collider& hero = body("MyPlayer", "Hero");
    // Each touch hides its cube and raises the score by one. Six touches leave the level open; the
    // seventh makes 7 / 7 and opens the menu, with the level end called once.
    for (int i = 0; i < 6; ++i) enter(*cubes[i], hero);
    EXPECT_EQ(gm.ScoreText->text(), "6 / 7");
    EXPECT_FALSE(gm.levelCompleteMenu->activeSelf());
    enter(*cubes[6], hero);
    EXPECT_EQ(gm.ScoreText->text(), "7 / 7");
    EXPECT_TRUE(gm.levelCompleteMenu->activeSelf());
    EXPECT_EQ(countLog("function is calling levelend"), 1);
    for (SceneObject* c : cubes) EXPECT_FALSE(c->activeSelf());
}

TEST_F(Triggers, AnythingHittingTheGroundUnderTheCityFailsTwoSecondsLater) {
    GameManager& gm = controller();
    SceneObject& ground = make("Ground");
    ground.addComponent<Destroyer>();
    step();
    // The crate hits at 0 s and the hero at 1 s, and each hit queues its own failure 2 s ahead.
    // The first is due at 2 s, between the checks at 1.9 and 2.1 s. The second would be due at 3
    // s, but the menu has stopped time by then, which leaves it pending.
    collide(ground, body("Untagged", "Crate"));
    wait(1.0f);
    collide(ground, body("MyPlayer", "Hero"));
    wait(0.9f);
    EXPECT_FALSE(gm.levelFailedMenu->activeSelf());
    wait(0.2f);
    EXPECT_TRUE(gm.levelFailedMenu->activeSelf());
    EXPECT_EQ(countLog("Collision Enter in Destroyer under city"), 2);
    EXPECT_EQ(timeScale(), 0);
    wait(2.0f);  // the second call waits at time scale 0
    EXPECT_TRUE(engine.findObjectOfType<Destroyer>()->isInvoking("levelFaild"));
}

TEST_F(Triggers, WithoutAControllerTheyNameThemselvesAndDoNothing) {
    SceneObject& ground = make("Ground");
    ground.addComponent<Destroyer>();
    SceneObject& cube = make("Cube");
    cube.addComponent<CubeHandler>();
    step();
    EXPECT_TRUE(
        log.contains("Destroyer on 'Ground' finds no GameManager in the scene; it cannot end the level"));
    EXPECT_TRUE(
        log.contains("CubeHandler on 'Cube' finds no GameManager in the scene; it cannot end the level"));
    // Without a controller the components still react to contact: the cube hides, and the ground's
    // 2 s delay runs out within the 2.5 s waited. Time goes on because no menu was opened.
    collide(ground, body("MyPlayer", "Hero"));
    enter(cube, *find("Hero")->getComponent<Collider>());
    wait(2.5f);
    EXPECT_FALSE(cube.activeSelf());
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(Triggers, TheCarArrivingCompletesByCollisionOrByTrigger) {
    // The same arrival is played once as a collision and once as a trigger. The walker comes first
    // with a tag other than the one the spot looks for, so the menu that opens afterwards is the
    // car's doing.
    for (bool byTrigger : {false, true}) {
        SCOPED_TRACE(byTrigger);
        GameManager& gm = controller();
        SceneObject& spot = make("SafePoint");
        spot.addComponent<DestinationManager>()->Tag = "Player";
        step();
        Collider& walker = body("MyPlayer", "Hero");
        Collider& car = body("Player", "Taxi");
        byTrigger ? enter(spot, walker) : collide(spot, walker);
        EXPECT_FALSE(gm.levelCompleteMenu->activeSelf());
        byTrigger ? enter(spot, car) : collide(spot, car);
        EXPECT_TRUE(gm.levelCompleteMenu->activeSelf());
        EXPECT_TRUE(log.contains(byTrigger ? "inside the triggerEnterTaxi" : "inside the CollsionEnterTaxi"));
        // The next round makes a controller and a spot of its own. The old pair is removed, with a
        // frame to let that take effect, so the new spot does not find the old controller.
        engine.destroy(gm.object());
        engine.destroy(spot);
        step();
    }
}

// Touching the pick-up hides it and the arrow and raises the splash at once; within a second the
// splash goes, and the guide marker and drop-off appear. The drop-off does the other half: marker
// off at once, then the flag shown, itself hidden and the menu opened.
TEST_F(Triggers, PickUpThenDropOffSwitchTheGuideMarkerAndComplete) {
    GameManager& gm = controller();
    SceneObject* marker = nullptr;
    heroWithGuide(marker);
    SceneObject& pickUp = make("Source");
    auto* source = pickUp.addComponent<ShowLevelObjects>();
    source->sourceArrow = &make("Arrow");
    source->splashScreen = &hidden("Splash");
    source->Destination = &hidden("DropOff");
    SceneObject& dropOff = *source->Destination;
    auto* destination = dropOff.addComponent<DestionationScript>();
    destination->splashScreen = source->splashScreen;
    destination->destination = &hidden("Flag");
    step();
    Collider& car = body("Player", "Car");

    enter(pickUp, car);
    EXPECT_FALSE(pickUp.activeSelf());
    EXPECT_FALSE(source->sourceArrow->activeSelf());
    EXPECT_TRUE(source->splashScreen->activeSelf());
    wait(1.0f);  // the delayed show runs though its object is hidden
    EXPECT_FALSE(source->splashScreen->activeSelf());
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(dropOff.activeSelf());
    // The drop-off has just been activated; a frame lets its component start before the car
    // touches it.
    step();

    enter(dropOff, car);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(countLog("level Complete"), 1);
    wait(1.0f);
    EXPECT_TRUE(destination->destination->activeSelf());
    EXPECT_FALSE(dropOff.activeSelf());
    EXPECT_TRUE(gm.levelCompleteMenu->activeSelf());
}

TEST_F(Triggers, AHeroWithoutTheGuideMarkerIsNamed) {
    controller();
    SceneObject& hero = make("Hero");
    hero.setTag("MyPlayer");
    SceneObject& pickUp = make("Source");
    // Arrow and splash screen are left unset and the hero has no children, yet the sequence has to
    // get as far as opening the drop-off. The message names Hero, not the touching body
    // HeroCollider, so the player is looked up separately from the contact.
    pickUp.addComponent<ShowLevelObjects>()->Destination = &hidden("DropOff");
    step();
    enter(pickUp, body("MyPlayer", "HeroCollider"));
    wait(1.0f);
    EXPECT_TRUE(
        log.contains("ShowLevelObjects on 'Source': the player 'Hero' has no guide marker (child 8, its "
                     "child 6, its child 0)"));
    EXPECT_TRUE(find("DropOff")->activeSelf());
}

}  // namespace
}  // namespace mischief::test
