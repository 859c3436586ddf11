// A prank scene built in code: the hub, the UI, one level (its start zone, items and record), the
// prank controller with its meter, the player, the opponent, the car and the door, each with an
// animator that knows the prank's parameters; no physics. On the one scene fixture: frames are
// stepped at a fixed length and every trace event and log line is recorded with its game time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "GameFixture.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Motion.h"
#include "platform/animation/WaypointPathFollower.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "player/character/AnimationEvent.h"
#include "prank/ClownPrankManager.h"
#include "prank/GameController.h"
#include "prank/LevelInfo.h"
#include "prank/LevelStartHandler.h"
#include "prank/PickUpItem.h"
#include "prank/PrankTypes.h"
#include "prank/SliderType.h"
#include "prank/SoundManager.h"
#include "prank/TextCharacterByCharacterAppearance.h"
#include "prank/UIController.h"

namespace mischief::test {

using Event = TraceEvent;

// Every fixture frame is this long (the scene fixture's own frame time).
inline constexpr float kFrame = 1.0f / 60.0f;


// Parameters every test animator knows (bools).
inline std::shared_ptr<const AnimatorController> prankController() {
    // Built once, on the first call, and then shared by the animators that animated() sets up; the
    // controller is const, so no test can alter it for another. The loop writes the parameter
    // object by hand, giving {"walk": "bool", "hard": "bool", ...}. A parameter that a new test
    // wants to see in the trace has to be added to this list.
    static std::shared_ptr<const AnimatorController> c = [] {
        std::string json = R"({"parameters": {)";
        const char* names[] = {"walk",           "hard",           "slight",       "ignore",
                               "kick",           "burst",          "Sit",          "moveCar",
                               "isDoorOpen",     "isDoorClose",    "openDoor",     "OpenFromOutSide",
                               "OpenForOutSide", "OpenFromInSide", "OpenForInside"};
        bool first = true;
        for (const char* n : names) {
            json += std::string(first ? "" : ", ") + "\"" + n + "\": \"bool\"";
            first = false;
        }
        // One layer with a single empty Idle state: flipping a parameter starts no transition and
        // moves nothing, so tests see just the flags. No state names a motion, so the lookup
        // passed to fromJson can answer null.
        json += R"(}, "layers": [{"states": {"Idle": {}}}]})";
        return AnimatorController::fromJson(json, "test", "PrankTest",
                                            [](const std::string&) { return nullptr; });
    }();
    return c;
}

inline std::shared_ptr<const AudioClip> clip(const std::string& name) {
    // Long enough that nothing ends by itself within a test.
    return std::make_shared<AudioClip>(name, 1000, std::vector<float>(30000, 0.1f));
}

// A clip turning its object a quarter turn over `length` seconds, optionally calling `event` at its end.
inline std::shared_ptr<const Motion> motion(const std::string& name, float length,
                                            const std::string& event = {}) {
    // The same text serves as the clip length and as the time of the last key, so the turn ends
    // exactly with the clip: a length of 2 becomes "2.000000" in both places.
    const std::string len = std::to_string(length);
    std::string json = R"({"length": )" + len + R"(, "tracks": {"": {"localRotation": [[0, [0, 0, 0]], [)" +
                       len + R"(, [0, 90, 0]]]}})";
    if (!event.empty()) json += R"(, "events": [{"time": 1, "function": ")" + event + R"("}])";
    json += "}";
    return Motion::fromJson(json, "test", name);
}

// Level kinds by their flag.
enum Kind { kNone, kLift, kCar, kThrow, kPipe, kHide, kStill, kBalloon };

// Sets the one flag that goes with the kind; kNone leaves all seven of them false.
inline LevelInfo infoOf(Kind kind) {
    LevelInfo i;
    i.isLiftLevel = kind == kLift;
    i.isCarCrushingLevel = kind == kCar;
    i.isThrowFromBuildingLevel = kind == kThrow;
    i.isPipePrankLevel = kind == kPipe;
    i.isHideYourselfLevel = kind == kHide;
    i.isStillPointLevel = kind == kStill;
    i.isBalloonBurstLevel = kind == kBalloon;
    return i;
}

// What one level of the built scene is.
struct LevelSpec {
    LevelInfo info;
    // Also decides how many levels exist: build() makes Level0 up to this number, and just the
    // last of them has contents. It must not be negative, since no level would be made and handler
    // would still be null when build() uses it.
    int levelNo = 1;
    // Needle readings in ascending order. With these values the schedule tests reach outcome 2 at
    // 0 (between -20 and 20), outcome 1 at -40 (between -60 and -20) and outcome 0 at 100 (past
    // 60).
    std::vector<float> thresholds{-60, -20, 20, 60};
    std::vector<std::string> intro{"Hi", "Go"};
    // One pick-up item is made per name. The first one also carries the player's props, so with an
    // empty list there are no props and burstParticles stays null.
    std::vector<std::string> items{"Bat"};
};

// Order of use: build() makes and wires the scene, startPrank() shows the prank controller, and
// needleAt() then sets the reading that the controller judges. The members below are plain
// pointers into the scene, null until build() has run and not owned here. Build once per test: a
// second call would add another set of objects with the same names, and the tests identify objects
// by their path in the trace.
class PrankTest : public GameFixture {
  public:
    void SetUp() override {
        GameFixture::SetUp();
        traceLog();
    }
    void TearDown() override { GameFixture::TearDown(); }
    void addServices() override {
        installAudio(engine, true);
        installAnimation(engine);
    }

    // The active flag is set before the caller can add a component. An object made with active
    // false is thus hidden while its components are added and their fields filled, which build()
    // relies on for the hub, the UI and the prank controller.
    SceneObject& make(const std::string& name, SceneObject* parent = nullptr, const std::string& tag = {},
                      bool active = true) {
        SceneObject& o = engine.activeScene().createObject(name, parent);
        if (!tag.empty()) o.setTag(tag);
        o.setActive(active);
        return o;
    }
    template <class T>
    T& add(SceneObject& o) {
        return *o.addComponent<T>();
    }
    // The controller is assigned first and applyFields() called after it, so that the animator
    // takes up the controller just set rather than what it was created with.
    Animator& animated(SceneObject& o) {
        Animator& a = add<Animator>(o);
        a.controller = prankController();
        a.applyFields();
        return a;
    }
    Text& label(const std::string& name, SceneObject* parent = nullptr, bool active = true) {
        return add<Text>(make(name, parent, {}, active));
    }

    // Builds the whole scene for one level; the prank controller's object stays hidden until
    // startPrank(), the level root until the hub starts.
    void build(const LevelSpec& spec) {
        spec_ = spec;
        SceneObject& canvas = make("Canvas");

        // UI
        SceneObject& uiObj = make("UI", &canvas, {}, false);
        ui = &add<UIController>(uiObj);
        Text& help = label("HelpLabel", &canvas);
        typewriter = &add<TextCharacterByCharacterAppearance>(help.object());
        typewriter->CharactersChangedPerSecond = 10;
        bottomBar = &add<Image>(make("BottomBar", &canvas));
        typewriter->bottomBar = &bottomBar->object();
        introSound = &add<AudioSource>(help.object());
        introSound->playOnAwake = false;
        ui->HelpLabel = &help;
        ui->textOnLevelStart = &help;
        panel = &make("ObjectivePanel", &canvas, {}, false);
        ui->objectTextObj = panel;
        ui->objectiveText.push_back(&label("Objective0", panel));
        for (int i = 1; i <= 2; ++i)
            ui->objectiveText.push_back(&label("Objective" + std::to_string(i), panel, false));
        for (int i = 0; i < 2; ++i)
            ui->objectiveCheckMarks.push_back(&make("Check" + std::to_string(i), panel, {}, false));
        ui->pauseMenu = &make("PauseMenu", &canvas, {}, false);
        ui->skipButton = &make("SkipButton", &canvas);
        ui->doorsObj = &make("DoorButton", &canvas, {}, false);
        ui->prankFailedMenu = &make("FailMenu", &canvas, {}, false);
        ui->prankFailedExplanation = &label("FailText", ui->prankFailedMenu.get());
        // Looked up by position: an ignored prank shows entry 1, "ignored". The short texts let a
        // test tell which entry was used.
        ui->prankFailedStr = {"wrong floor", "ignored", "too late", "too early"};
        ui->prankPassedMenu = &make("PassMenu", &canvas, {}, false);
        ui->prankPassedExplanation = &label("PassText", ui->prankPassedMenu.get());
        // Entry 0 goes with the slight outcome and entry 1 with the hard one; the schedule tests
        // compare the menu text by these indices.
        ui->prankPassedStrList = {"slight", "hard"};
        joystick = &make("Joystick", &canvas, {}, false);

        // Characters and props
        playerObj = &make("Player", nullptr, "MyPlayer");
        playerAnim = &animated(*playerObj);
        opponentObj = &make("Opponent", nullptr, "Enemy");
        opponentAnim = &animated(*opponentObj);
        follower = &add<WaypointPathFollower>(*opponentObj);
        follower->points = {Vec3{0, 0, 5}, Vec3{0, 0, 10}};
        follower->setEnabled(false);
        carObj = &make("Car", nullptr, "car");
        carAnim = &animated(*carObj);
        doorObj = &make("LiftDoor", nullptr, "Door");
        doorAnim = &animated(*doorObj);

        // Hub and level
        SceneObject& hubObj = make("Hub", nullptr, {}, false);
        hubSound = &add<SoundManager>(hubObj);
        hub = &add<GameController>(hubObj);
        hub->ui = ui;
        hub->player = playerObj;
        hub->joyStickObject = joystick;
        hub->checkLevelOnSystem = true;
        hub->noOflevel = spec.levelNo;

        // The bound is inclusive, so levelNo 1 makes Level0 and Level1. Each level is pushed to
        // both lists, so position l in them is level l.
        for (int l = 0; l <= spec.levelNo; ++l) {
            SceneObject& root = make("Level" + std::to_string(l), nullptr, {}, false);
            SceneObject& zone = make("StartZone", &root);
            LevelStartHandler& h = add<LevelStartHandler>(zone);
            hub->levelsObjects.push_back(&root);
            hub->levelHandler.push_back(&h);
            // Lower levels keep just a start zone with a bare handler. They are there so that the
            // list positions match the level numbers.
            if (l != spec.levelNo) continue;
            handler = &h;
            h.MissionStartObjectiveTexts = spec.intro;
            h.levelMainObjectiveText = "Prank the clown";
            h.dummyObj = &make("DummyPoint", &root);
            h.sceneViewCamera = &make("SceneView", &root);
            for (size_t i = 0; i < spec.items.size(); ++i) {
                PickUpItem& item = add<PickUpItem>(make("Item" + std::to_string(i), &root));
                item.itemName = spec.items[i];
                // Just the first item gets the seven props, which are children of the player and
                // thus traced as Player/Prop0 to Player/Prop6. Prop3 alone starts shown; the hard
                // balloon schedule expects it to be hidden and Prop4 and Prop5 to appear.
                if (i == 0)
                    for (int p = 0; p < 7; ++p)
                        item.playerPrankItems.push_back(
                            &make("Prop" + std::to_string(p), playerObj, {}, p == 3));
                h.itemsToPickUpFirst.push_back(&item);
            }
        }
        // Guards the two lookups below: without items there is no itemsToPickUpFirst[0], and the
        // props hang on that item. The particles sit on Prop4 and don't start on their own, so
        // finding them playing shows that the prank started them.
        if (!spec.items.empty()) {
            SceneObject* burst = handler->itemsToPickUpFirst[0]->playerPrankItems[4].get();
            burstParticles = &add<ParticleSystem>(*burst);
            burstParticles->playOnAwake = false;
            burstParticles->looping = false;
        }

        // Prank controller and its meter
        SceneObject& prankObj = make("Prank", nullptr, {}, false);
        prankSound = &add<SoundManager>(prankObj);
        // The clip names carry the list position, so a trace event for "action3" means that
        // actionSounds[3] was played.
        for (int i = 0; i < 5; ++i) {
            prankSound->actionSounds.push_back(clip("action" + std::to_string(i)));
            prankSound->reactionSounds.push_back(clip("reaction" + std::to_string(i)));
            prankSound->liftDoorSound.push_back(clip("door" + std::to_string(i)));
        }
        prankSound->timerSound = clip("timer");
        cpm = &add<ClownPrankManager>(prankObj);
        SliderType meter;
        meter.sliderThresholds = spec.thresholds;
        cpm->sliderTypeArray = {meter, meter};
        // Sized so that levelNo is the last valid index: levelNo 1 gives two entries, a default
        // one for level 0 and spec.info for level 1.
        cpm->levelInfo.assign(spec.levelNo + 1, LevelInfo{});
        cpm->levelInfo[spec.levelNo] = spec.info;
        cpm->scalingFactor = 4;
        // Position matters: each helpN text sits at index N, and the entries between help7 and
        // help12 must stay to keep it so. A help text on screen then names the index it was taken
        // from.
        cpm->objectiveHelpStrings = {"Lift at ",
                                     ", clown at ",
                                     "press on arrival",
                                     "help3",
                                     "help4",
                                     "help5",
                                     "help6",
                                     "help7",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "help12",
                                     "help13"};
        cpm->objectiveStringForlevel0 = {"Walk ", "and prank"};
        needle = &add<Image>(make("Needle", &canvas, {}, false));
        outer = &add<Image>(make("Meter", &canvas, {}, false));
        cpm->scalingNeedle = needle;
        cpm->outerSliderImage = outer;
        prankButton = &add<Button>(make("PrankButton", &canvas));
        cpm->prankStartButton = prankButton;
        // Bound by component and method name on the prank object. These are strings that the
        // compiler doesn't check, so renaming the class or the method means changing them here as
        // well.
        prankButton->onClick.add(ActionEntry{&prankObj, "ClownPrankManager", "checkForCurrentState", {}});
        cpm->ObjectiveMenu = &make("ObjectiveMenu", &canvas, {}, false);
        cpm->objectiveText = &label("ObjectiveMenuText", cpm->ObjectiveMenu.get());
        cpm->liftFloorCounterText = &label("FloorText", &canvas);
        cpm->liftDirectionImage = &add<Image>(make("LiftArrow", &canvas, {}, false));
        cpm->elevator = &make("Elevator");
        for (int i = 0; i < 2; ++i) cpm->Blood.push_back(&make("Blood" + std::to_string(i)));
        cpm->body = &make("Body", nullptr, {}, false);
        cpm->dummyPlayer = &make("DummyPlayer", nullptr, {}, false);
        for (int i = 0; i < 2; ++i)
            cpm->afterHitParticles.push_back(&make("AfterHit" + std::to_string(i), nullptr, {}, false));
        for (int i = 0; i < 3; ++i)
            cpm->pipeParticles.push_back(&make("Pipe" + std::to_string(i), nullptr, {}, false));
        cpm->opponentTransform = &make("OpponentSpot");
        SceneObject& hammerObj = make("Hammer", nullptr, {}, false);
        hammerAnim = &add<Animation>(hammerObj);
        hammerAnim->playAutomatically = false;
        hammerAnim->clip = motion("throwHam", 2);
        hammerAnim->applyFields();
        cpm->hammer = &hammerObj;
        SceneObject& bodyObj = make("DummyBody");
        bodyAnim = &add<Animation>(bodyObj);
        bodyAnim->playAutomatically = false;
        bodyAnim->clip = motion("throwBody", 2);
        bodyAnim->applyFields();
        cpm->dummyBody = &bodyObj;

        // Shown last, hub before UI, now that the references above are set. The step() then runs
        // one frame with both of them active, while the prank object is still hidden.
        hubObj.setActive(true);
        uiObj.setActive(true);
        step();
    }

    // Shows the prank controller, as the level's start does, and runs its first frame.
    void startPrank() {
        cpm->object().setActive(true);
        step();
    }

    // Sets the needle's reading directly.
    void needleAt(float y) {
        // Changes y alone and keeps x and z. Call it right before the reading is used, with no
        // frame in between in which the needle could be moved again.
        Vec3 p = needle->transform().localPosition();
        p.y = y;
        needle->transform().setLocalPosition(p);
    }

    // ---- recorded events ----
    std::vector<const Event*> find(std::string_view ev,
                                   const std::function<bool(const Event&)>& pred = {}) const {
        // Collects the matches in the order they were recorded. The results point into events, so
        // they must not be used after events is cleared.
        std::vector<const Event*> out;
        for (const Event& e : events)
            if (e.ev == ev && (!pred || pred(e))) out.push_back(&e);
        return out;
    }
    const Event* lastOf(std::string_view ev) const {
        // Walks backwards, so the newest match is found first; null means no such event was
        // recorded.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->ev == ev) return &*it;
        return nullptr;
    }

    LevelSpec spec_;

    UIController* ui = nullptr;
    TextCharacterByCharacterAppearance* typewriter = nullptr;
    Image* bottomBar = nullptr;
    AudioSource* introSound = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* joystick = nullptr;
    SceneObject* playerObj = nullptr;
    SceneObject* opponentObj = nullptr;
    SceneObject* carObj = nullptr;
    SceneObject* doorObj = nullptr;
    Animator* playerAnim = nullptr;
    Animator* opponentAnim = nullptr;
    Animator* carAnim = nullptr;
    Animator* doorAnim = nullptr;
    WaypointPathFollower* follower = nullptr;
    GameController* hub = nullptr;
    SoundManager* hubSound = nullptr;
    LevelStartHandler* handler = nullptr;
    ParticleSystem* burstParticles = nullptr;
    SoundManager* prankSound = nullptr;
    ClownPrankManager* cpm = nullptr;
    Image* needle = nullptr;
    Image* outer = nullptr;
    Button* prankButton = nullptr;
    Animation* hammerAnim = nullptr;
    Animation* bodyAnim = nullptr;
};

}  // namespace mischief::test
