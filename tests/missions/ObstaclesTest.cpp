// Security obstacles: the laser timetable and its contact, the camera switched off by standing at
// it, the file locker's chat and failure, the broken camera's hint and the password lock.
#include <string>

#include "MissionsFixture.h"
#include "core/Math.h"
#include "core/Transform.h"
#include "missions/completion/GameCompleteScript.h"
#include "core/Input.h"
#include "missions/obstacles/CamDisable.h"
#include "missions/obstacles/CreateLaser.h"
#include "missions/obstacles/DiasbleCam.h"
#include "missions/obstacles/LevelTwoManager.h"
#include "missions/obstacles/ReplaceFile.h"
#include "missions/obstacles/ToggleCaughtLight.h"
#include "missions/obstacles/TurnOffCamera.h"
#include "missions/obstacles/toggleFloorLights.h"
#include "missions/obstacles/toggleLaserLight.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/InputField.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief::test {
namespace {

// Sets up one obstacle at a time in code, beside a game controller with hidden menus and a tagged
// hero body, and checks what it does to the menus, the log and its own objects. Contacts are
// usually made by calling the trigger hooks through enter() and stay(), while the passing of time
// comes from stepping the engine. Locker and Lock extend the fixture with a chat and a password
// field; their SetUp must run the base one first, because it creates the controller and hero they
// use.
class Obstacles : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        gm = &controller();
        hero = &body("MyPlayer", "Hero");
    }
    // Runs the stay hooks of `trigger` for `steps` physics steps.
    void stay(SceneObject& trigger, int steps) {
        // The hooks are called directly and the engine does not advance, so the number of calls is
        // exact and no time passes. Anything an obstacle schedules needs a wait() afterwards.
        for (int i = 0; i < steps; ++i)
            for (const auto& c : trigger.components()) c->onTriggerStay(*hero);
    }
    GameManager* gm = nullptr;
    Collider* hero = nullptr;
};

TEST_F(Obstacles, LaserBlinksOnItsTimetableForTheWholeLevel) {
    SceneObject& beam = make("Laser");
    auto* laser = beam.addComponent<toggleLaserLight>();
    // A start of 1 and an interval of 2 switch the beam at 1, 3, 5, 7 and 9 s. The rows look 0.1 s
    // to either side of the first three switches and just after the last two.
    laser->startTime = 1;
    laser->intervalTime = 2;
    step();
    // {time, shown}: hidden at 1 s, shown at 3 s, hidden at 5 s, ...
    const struct {
        float t;
        bool shown;
    } timetable[] = {{0.9f, true}, {1.1f, false}, {2.9f, false}, {3.1f, true}, {4.9f, true}, {5.1f, false},
                     {7.1f, true}, {9.1f, false}};
    for (const auto& row : timetable) {
        SCOPED_TRACE(row.t);
        // Rows hold absolute times, so only the rest of the way is run; small step errors do not
        // add up from row to row.
        runFor(row.t - static_cast<float>(now()));
        EXPECT_EQ(beam.activeSelf(), row.shown);
    }
}

TEST_F(Obstacles, OnlyTheHeroTouchingALaserFailsTheLevel) {
    SceneObject& beam = make("Laser");
    beam.addComponent<toggleLaserLight>()->intervalTime = 2;
    step();
    // The other body has to enter first: once the hero has touched the beam the menu is up, and a
    // wrong reaction to this one could no longer be told apart.
    enter(beam, body("Enemy", "Gangster"));
    EXPECT_FALSE(gm->levelFailedMenu->activeSelf());
    enter(beam, *hero);
    EXPECT_TRUE(gm->levelFailedMenu->activeSelf());
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(countLog("laser is hit"), 1);
}

TEST_F(Obstacles, AHiddenLaserCannotBeTouched) {
    // Through the engine's physics: a hero standing in a beam only fails while it is shown.
    SceneObject& beam = make("Laser");
    auto* trigger = beam.addComponent<BoxCollider>();
    // A trigger reports contact without pushing, so the hero can stand inside the beam.
    trigger->isTrigger = true;
    auto* laser = beam.addComponent<toggleLaserLight>();
    laser->startTime = 0.5f;
    laser->intervalTime = 10;
    step();
    runFor(0.6f);
    ASSERT_FALSE(beam.activeSelf());
    // The body is added only once the beam is hidden, so no contact can happen before that.
    // Kinematic keeps gravity from pulling the hero out of the beam during the long wait.
    hero->object().addComponent<Rigidbody>()->isKinematic = true;
    runFor(1);
    EXPECT_FALSE(gm->levelFailedMenu->activeSelf());
    runFor(9.5f);  // shown again at 10.5 s
    EXPECT_TRUE(gm->levelFailedMenu->activeSelf());
}

TEST_F(Obstacles, CaughtLightBlinksOnlyOnceStartedAndFloorsSwapForThePlayer) {
    SceneObject& light = make("Light");
    auto* caught = light.addComponent<ToggleCaughtLight>();
    caught->startTime = 1;
    caught->intervalTime = 1;
    // Three seconds would cover switches at 1 and 2 s if the blinking began by itself, so a light
    // that stays on shows that nothing is scheduled yet.
    runFor(3);
    EXPECT_TRUE(light.activeSelf());
    caught->startToggling();
    // The start delay counts from startToggling(), not from the creation of the light: off after 1
    // s, on again after 2.
    runFor(1.1f);
    EXPECT_FALSE(light.activeSelf());
    runFor(1);
    EXPECT_TRUE(light.activeSelf());

    SceneObject& floorTrigger = make("FloorTrigger");
    auto* floors = floorTrigger.addComponent<toggleFloorLights>();
    floors->floorToActivate = &hidden("Red");
    floors->floorToDeactivate = &make("Green");
    enter(floorTrigger, *hero);  // the hero's body is "MyPlayer", not the player's collider
    EXPECT_FALSE(shown(floors->floorToActivate));
    enter(floorTrigger, body("Player", "PlayerCollider"));
    EXPECT_TRUE(shown(floors->floorToActivate));
    EXPECT_FALSE(shown(floors->floorToDeactivate));
}

TEST_F(Obstacles, CameraGoesOffOnThe101stStepOverEveryVisit) {
    SceneObject& spot = make("CameraSpot");
    auto* off = spot.addComponent<TurnOffCamera>();
    off->cameraObj = &make("Cctv");
    step();
    // 60 and 40 steps make exactly 100, which still leaves the camera on; the single step after
    // them is the 101st and switches it off.
    stay(spot, 60);
    // Leaving does not reset the count: nothing calls its reset.
    stay(spot, 40);
    EXPECT_TRUE(shown(off->cameraObj));
    stay(spot, 1);
    EXPECT_FALSE(shown(off->cameraObj));
    EXPECT_FALSE(off->flag);
    // Shown again by hand, since a camera that is already off could not reveal a second switch.
    off->cameraObj->setActive(true);  // once off, never switched again
    stay(spot, 5);
    EXPECT_TRUE(shown(off->cameraObj));
}

class Locker : public Obstacles {
  protected:
    void SetUp() override {
        Obstacles::SetUp();
        SceneObject& chatHolder = make("GameComplete");
        chat = chatHolder.addComponent<GameCompleteScript>();
        chat->gm = gm;
        chat->chatMenu = &hidden("ChatMenu");
        chat->chatText = &label("ChatText");
        chat->BlackOutHandler = &hidden("BlackOut");
        chat->nextButton = make("Next", chat->chatMenu.get()).addComponent<Button>();
        lockerObj = &make("Locker");
        locker = lockerObj->addComponent<ReplaceFile>();
        locker->GameComplete = &chatHolder;
        locker->cameraObj = &make("Cctv");
        // All references are filled in before this step, the first one the new components take
        // part in.
        step();
    }
    void turnCamera(float yaw) { locker->cameraObj->transform().setLocalRotation(eulerToQuat({0, yaw, 0})); }
    GameCompleteScript* chat = nullptr;
    SceneObject* lockerObj = nullptr;
    ReplaceFile* locker = nullptr;
};

TEST_F(Locker, CameraOffAtEntryOpensTheChatThreeSecondsLater) {
    // The camera's state counts at the moment of entry, so it is switched off first. The two waits
    // then look just before and just after the three second delay.
    locker->cameraObj->setActive(false);
    enter(*lockerObj, *hero);
    EXPECT_EQ(countLog("Start Breaking the lock"), 1);
    wait(2.9f);
    EXPECT_FALSE(chat->chatMenu->activeSelf());
    wait(0.2f);
    EXPECT_TRUE(chat->chatMenu->activeSelf());
}

TEST_F(Locker, OnlyANewEntryAfterTheCameraWentOffOpensTheChat) {
    enter(*lockerObj, *hero);
    locker->cameraObj->setActive(false);
    // Four seconds is longer than the three second delay, so a chat scheduled by the first entry
    // would have opened by now.
    wait(4);
    EXPECT_FALSE(chat->chatMenu->activeSelf());
    enter(*lockerObj, *hero);
    wait(3.1f);
    EXPECT_TRUE(chat->chatMenu->activeSelf());
}

TEST_F(Locker, LingeringInViewOfACameraTurnedPast60DegreesFailsOnce) {
    // 61 degrees is caught and 60.9 is not, so the limit lies between them; 200 shows that a turn
    // past the half circle still counts.
    const struct {
        float yaw;
        bool caught;
    } cases[] = {{61, true}, {60.9f, false}, {30, false}, {200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        // One locker serves all the cases, so the flag and the count left by the previous case are
        // put back by hand. Cancelling the chat's pending calls keeps one case's failure from
        // arriving during another.
        locker->flag = true;
        locker->count = 0;
        chat->cancelInvoke();
        chat->messageCount = 0;
        // The log keeps growing across the cases, so each one compares with its own starting
        // count: the 61 degree case goes from 0 to 1, the 200 degree case from 1 to 2.
        const int before = countLog("Caught by police");
        turnCamera(c.yaw);
        stay(*lockerObj, 100);
        EXPECT_EQ(countLog("Caught by police"), before);
        stay(*lockerObj, 1);
        EXPECT_EQ(countLog("Caught by police"), before + (c.caught ? 1 : 0));
        EXPECT_EQ(locker->flag, !c.caught);
    }
    // Raised once: further steps in view say nothing more.
    turnCamera(90);
    // This is the state a catch leaves behind. With the camera turned to 90 degrees, the flag is
    // what keeps the locker quiet.
    locker->flag = false;
    const int before = countLog("Caught by police");
    stay(*lockerObj, 50);
    EXPECT_EQ(countLog("Caught by police"), before);
}

TEST_F(Locker, TheFailureScreenLeadsToTheFailedMenu) {
    turnCamera(90);
    // As in the cases above, 100 steps are not enough and the 101st raises the failure; the menu
    // follows about three seconds later.
    stay(*lockerObj, 101);
    wait(3.1f);
    EXPECT_TRUE(gm->levelFailedMenu->activeSelf());
}

class Lock : public Obstacles {
  protected:
    void SetUp() override {
        Obstacles::SetUp();
        lockObj = &make("Lock");
        lock = lockObj->addComponent<LevelTwoManager>();
        lock->mainInputField = &make("PasswordField");
        field = lock->mainInputField->addComponent<InputField>();
        lock->enterButton = &make("EnterButton");
        step();
    }
    SceneObject* lockObj = nullptr;
    LevelTwoManager* lock = nullptr;
    InputField* field = nullptr;
};

TEST_F(Lock, StepsOnTheLockBringUpTheField) {
    // The field and the button were made visible in SetUp, so finding them hidden shows that the
    // lock puts them away when it starts.
    EXPECT_FALSE(shown(lock->mainInputField));
    EXPECT_FALSE(shown(lock->enterButton));
    enter(*lockObj, *hero);
    EXPECT_TRUE(shown(lock->mainInputField));
    EXPECT_TRUE(shown(lock->enterButton));
    EXPECT_EQ(countLog("enter ur pwd now"), 1);
}

TEST_F(Lock, OnlyTheExactCodeOpensIt) {
    // Apart from the exact code, the rows try a space at either end, one digit missing, one too
    // many, a letter among the digits, no text, the prompt itself and letters only. The comparison
    // must not trim or shorten what was typed.
    const struct {
        const char* typed;
        bool opens;
    } cases[] = {{"51364", true}, {"51364 ", false}, {" 51364", false}, {"5136", false}, {"513645", false},
                 {"51a64", false}, {"", false}, {"Enter Text Here...", false}, {"abcde", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every attempt brings up one of the two menus, so both are hidden again for the next row.
        // Entering anew brings back the field and button that the previous attempt hid.
        gm->levelFailedMenu->setActive(false);
        gm->levelCompleteMenu->setActive(false);
        enter(*lockObj, *hero);
        field->setText(c.typed);
        lock->GetPasswordHere();
        EXPECT_EQ(gm->levelCompleteMenu->activeSelf(), c.opens);
        EXPECT_EQ(gm->levelFailedMenu->activeSelf(), !c.opens);
        EXPECT_FALSE(shown(lock->mainInputField));
        EXPECT_FALSE(shown(lock->enterButton));
        EXPECT_EQ(lock->pasText, c.typed);
    }
}

TEST_F(Lock, TheTypedCodeNeverReachesTheLog) {
    field->setText("51364");
    lock->GetPasswordHere();
    // Counting the masked line as well matters: a count of zero for the plain one would also hold
    // if nothing had been logged.
    EXPECT_EQ(countLog("vlaue is *****"), 1);
    EXPECT_EQ(countLog("vlaue is 51364"), 0);
    EXPECT_EQ(countLog("in GetPasswordHere"), 1);
}

TEST_F(Obstacles, PasswordButtonNearTheLockFocusesTheField) {
    SceneObject& spot = make("PasswordSpot");
    auto* offer = spot.addComponent<DiasbleCam>();
    offer->passwordButton = &make("PasswordButton");
    offer->mainInputField = make("Field").addComponent<InputField>();
    step();
    EXPECT_FALSE(shown(offer->passwordButton));
    enter(spot, *hero);
    EXPECT_TRUE(shown(offer->passwordButton));
    // The new field was given no text here, so the prompt comes from the component under test.
    EXPECT_EQ(offer->mainInputField->text(), "Enter Text Here...");
    offer->passWordGet();
    EXPECT_TRUE(offer->mainInputField->isFocused());
    offer->mainInputField->insertText("51364");
    EXPECT_EQ(offer->mainInputField->text(), "51364");  // typed over the prompt, not after it
    EXPECT_EQ(countLog("function passWordGet is called"), 1);
    // The fixture has helpers for entering and staying but none for leaving, so the exit hooks are
    // called here directly.
    for (const auto& c : spot.components()) c->onTriggerExit(*hero);
    EXPECT_FALSE(shown(offer->passwordButton));
}

TEST_F(Obstacles, OnlyALeftPunchBreaksTheCameraAndShowsTheHintFrom1_5To3Seconds) {
    SceneObject& heroObj = make("HeroCharacter");
    auto* character = heroObj.addComponent<ThirdPersonCharacter>();
    auto* animator = heroObj.addComponent<Animator>();
    // The smallest controller that will do: the two punch flags the test sets, and a single Idle
    // state that names nothing to load, which is why the loader callback can return null.
    animator->controller = AnimatorController::fromJson(
        R"({"parameters": {"isPunch": "bool", "isPunchLF": "bool"},
            "layers": [{"name": "Base", "defaultState": "Idle", "states": {"Idle": {}}}]})",
        "hero.json", "hero", [](const std::string&) { return nullptr; });
    character->m_Animator = animator;
    SceneObject& cam = make("BreakableCamera");
    auto* breakable = cam.addComponent<CamDisable>();
    breakable->camBroken = &make("Sparks");
    breakable->passwordHint = &make("Hint");
    // The label is made without text, so the digits checked after the step were written by the
    // component.
    Text& digits = *make("Digits", breakable->passwordHint.get()).addComponent<Text>();
    step();
    EXPECT_FALSE(shown(breakable->passwordHint));
    EXPECT_EQ(digits.text(), "51364");  // the hint shows the lock's own code

    animator->setBool("isPunch", true);  // a right punch
    enter(cam, *hero);
    EXPECT_FALSE(shown(breakable->camBroken));
    // Two seconds is past the 1.5 s at which a hint would appear, so its absence means that none
    // was scheduled.
    wait(2);
    EXPECT_FALSE(shown(breakable->passwordHint));

    // The first flag is still set, so the second one alone makes the difference between the two
    // entries.
    animator->setBool("isPunchLF", true);
    enter(cam, *hero);
    EXPECT_TRUE(shown(breakable->camBroken));
    // Counted from the punch, the checks fall at 1.4, 1.6 and 3.1 s: before the hint, just after
    // it has replaced the sparks, and after it has gone.
    wait(1.4f);
    EXPECT_FALSE(shown(breakable->passwordHint));
    wait(0.2f);
    EXPECT_TRUE(shown(breakable->passwordHint));
    EXPECT_FALSE(shown(breakable->camBroken));
    EXPECT_EQ(countLog("password is showing"), 1);
    wait(1.5f);
    EXPECT_FALSE(shown(breakable->passwordHint));
}

TEST_F(Obstacles, PointerLaserRunsToOneUnitOutOfTheTouchedSurface) {
    SceneObject& eye = make("Eye");
    // The eye stands at the wall's height, five units in front of it, so a ray through the middle
    // of the screen meets the wall head on.
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 1, -5});
    eye.addComponent<Camera>();
    SceneObject& wall = make("Wall");
    wall.transform().setPosition({0, 1, 0});
    wall.addComponent<BoxCollider>();
    SceneObject& source = make("Source");
    source.transform().setPosition({2, 0, -3});
    source.addComponent<LineRenderer>();
    auto* laser = source.addComponent<CreateLaser>();
    step();
    ASSERT_TRUE(laser->line);
    EXPECT_EQ(laser->line->positionCount(), 2);
    EXPECT_FLOAT_EQ(laser->line->startWidth, 0.1f);
    EXPECT_FLOAT_EQ(laser->line->endWidth, 0.25f);

    engine.input().setPointer({640, 360});  // the middle of the screen: the wall's front face
    engine.input().setMouseButton(0, true);
    step();
    EXPECT_TRUE(laser->line->enabled());
    const Vec3 from = laser->line->positions[0], to = laser->line->positions[1];
    EXPECT_NEAR(glm::length(from - Vec3{2, 0, -3}), 0, 1e-3);
    // The wall is a unit box centred on z = 0, so its front face is at z = -0.5, and one unit out
    // towards the eye gives -1.5.
    EXPECT_NEAR(glm::length(to - Vec3{0, 1, -1.5f}), 0, 1e-2);

    engine.input().setMouseButton(0, false);
    step();
    EXPECT_FALSE(laser->line->enabled());
    // Pointing at nothing leaves the beam as it was.
    engine.input().setMouseButton(0, true);
    // This is close to a corner of the 1280 by 720 screen, where the ray passes the wall by.
    engine.input().setPointer({5, 715});
    step();
    EXPECT_FALSE(laser->line->enabled());
}

}  // namespace
}  // namespace mischief::test
