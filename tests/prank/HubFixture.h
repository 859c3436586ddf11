// The prank hub built in code inside a scene of a small build list (so reloads have somewhere to
// go): GameController, its sound manager, levels with start zones and items, a "Player" collider
// and door animators, on the one scene fixture. Trace events are recorded with their game time.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "GameFixture.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "prank/GameController.h"
#include "prank/LevelStartHandler.h"
#include "prank/PickUpItem.h"
#include "prank/PrankTypes.h"
#include "prank/SoundManager.h"
#include "prank/UIController.h"

namespace mischief::test {

inline void registerForHub() {
    registerAllTypes(TypeRegistry::global());
}

// The sample count is 8000 times the length in seconds, cut to a whole number, so 0.5f gives 4000
// samples, each at the constant level 0.2. The length must not be negative, because it is cast to
// size_t.
inline std::shared_ptr<const AudioClip> testClip(const std::string& name, float seconds = 1.0f) {
    return std::make_shared<AudioClip>(name, 8000,
                                       std::vector<float>(static_cast<size_t>(8000 * seconds), 0.2f));
}

// An animator controller with the given bool parameters and one empty state.
inline std::shared_ptr<const AnimatorController> boolController(const std::vector<std::string>& names) {
    // The JSON is joined by hand and the names go in unescaped, so a quote or backslash in a name
    // would break the document.
    std::string json = R"({"parameters": {)";
    // The comma goes before each name except the first, so {"Sit"} gives {"Sit": "bool"} and an
    // empty list leaves a valid empty object.
    for (size_t i = 0; i < names.size(); ++i)
        json += std::string(i ? "," : "") + "\"" + names[i] + "\": \"bool\"";
    json += R"(}, "layers": [{"name": "Base", "states": {"Idle": {}}}]})";
    // The callback answers nullptr for whatever name it is asked, which is enough here because the
    // one state has an empty body.
    return AnimatorController::fromJson(json, "test", "HubTest", [](const std::string&) { return nullptr; });
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. It has the form that boolController takes.
inline const std::vector<std::string>& doorParameters() {
    static const std::vector<std::string> names{"OpenFromOutSide", "OpenForOutSide", "OpenFromInSide",
                                                "OpenForInside"};
    return names;
}


// One collectable item with every list long enough for any item kind.
struct ItemParts {
    // Plain pointer that owns nothing; the component sits on an object created in the scene. The
    // lists below follow the same rule.
    PickUpItem* item = nullptr;
    std::vector<SceneObject*> deactivate;  // 6
    std::vector<SceneObject*> activate;    // 5 (1 is the prompt)
    std::vector<SceneObject*> props;       // 7, on the player
    SceneObject* particles = nullptr;
};

// Handles to what buildLevel created, kept so that a test can reach the objects without searching
// the scene. Each list keeps the order of the matching handler list, so one index means the same
// object in both.
struct LevelParts {
    SceneObject* root = nullptr;
    LevelStartHandler* handler = nullptr;
    std::vector<ItemParts> items;
    std::vector<SceneObject*> shown;  // levelObjToActivate; 4 is the start prompt
    SceneObject* startSpot = nullptr;
    SceneObject* liftSpot = nullptr;
    SceneObject* arrow = nullptr;
    SceneObject* carArrow = nullptr;
    Camera* playerCam = nullptr;
    Camera* prankCam = nullptr;
    std::vector<SceneObject*> carControls;
    Animator* opponent = nullptr;
};

class HubTest : public GameFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The base set-up comes first because the lines after it use the engine. The build list is set
    // before switchScene(0), whose argument is an index into that list.
    void SetUp() override {
        GameFixture::SetUp();
        engine.assets().setRoot(std::string(MISCHIEF_TEST_DATA) + "/prank");
        engine.scenes().setBuildList(engine.loader().readBuildList());
        engine.switchScene(0);
        events.clear();  // from the hub's own scene on
    }
    void addServices() override {
        installPhysics(engine);
        installAnimation(engine);
        installAudio(engine, true);
    }

    // The active flag is applied before the object is handed back, so a component added to an
    // object made with active = false lands on one that is already off. Callers rely on this to
    // fill in fields before anything wakes.
    SceneObject& make(const std::string& name, SceneObject* parent = nullptr, bool active = true) {
        SceneObject& o = engine.activeScene().createObject(name, parent);
        o.setActive(active);
        return o;
    }

    // The hub on an inactive object (so its fields can be filled before it wakes), the objective
    // panel, the player collider and `levels` levels with `items[l]` item kinds each.
    void buildHub(const std::vector<std::vector<std::string>>& items) {
        SceneObject& canvas = make("Canvas");
        SceneObject& uiObj = make("UI", &canvas, false);
        ui = uiObj.addComponent<UIController>();
        panel = &make("ObjectivePanel", &canvas, false);
        ui->objectTextObj = panel;
        ui->doorsObj = &make("DoorButton", &canvas, false);
        joystick = &make("Joystick", &canvas);

        // The tag and the collider belong together: enter() and leave() hand this collider to a
        // trigger, whose handler can then tell the player by the object's tag.
        player = &make("Player");
        player->setTag("Player");
        playerCollider = player->addComponent<BoxCollider>();

        hubObj = &make("Hub", nullptr, false);
        sound = hubObj->addComponent<SoundManager>();
        // The index is part of the clip name (action0 to action3, door0 to door3), so the names
        // from soundsPlayed() show which list and which slot a sound came from.
        for (int i = 0; i < 4; ++i) {
            sound->actionSounds.push_back(testClip("action" + std::to_string(i)));
            sound->liftDoorSound.push_back(testClip("door" + std::to_string(i)));
        }
        hub = hubObj->addComponent<GameController>();
        hub->ui = ui;
        hub->player = player;
        hub->joyStickObject = joystick;

        // Levels come last because buildLevel reads hub and joystick, and buildItem hangs its
        // props on player. Called earlier, they would work with null pointers.
        for (size_t l = 0; l < items.size(); ++l) levels.push_back(buildLevel(static_cast<int>(l), items[l]));
    }

    // Builds one level under an inactive root, wires its start handler and registers both with the
    // hub. It needs hub, joystick and player to be set already, and has to be called in level
    // order, since the hub's lists are only appended to.
    LevelParts buildLevel(int number, const std::vector<std::string>& kinds) {
        LevelParts L;
        const std::string n = std::to_string(number);
        L.root = &make("Level" + n, nullptr, false);
        SceneObject& zone = make("StartZone", L.root);
        zone.addComponent<BoxCollider>()->isTrigger = true;
        L.handler = zone.addComponent<LevelStartHandler>();
        // Each object starts inactive and goes into both lists in the same order, so a test can
        // watch L.shown[i] to see whether the handler switched on its entry i.
        for (int i = 0; i < 6; ++i) {
            SceneObject& o = make("Shown" + std::to_string(i), L.root, false);
            L.shown.push_back(&o);
            L.handler->levelObjToActivate.push_back(&o);
        }
        L.startSpot = &make("StartSpot", L.root);
        // The start and lift spots get different positions away from the origin, so a test can
        // tell which of the two the player was moved to, or that it was not moved at all.
        L.startSpot->transform().setPosition({3, 0, 4});
        L.startSpot->transform().setEulerAngles({0, 90, 0});
        L.handler->playerLevelStartPosition = L.startSpot;
        L.liftSpot = &make("LiftSpot", L.root);
        L.liftSpot->transform().setPosition({-6, 2, 1});
        L.handler->playerPositionNearLift = L.liftSpot;
        L.arrow = &make("Arrow", L.root);
        L.carArrow = &make("CarArrow", L.root);
        L.handler->arrowObjTranform = L.arrow;
        L.handler->carArrowObjTranform = L.carArrow;
        L.handler->joystick = joystick;
        L.playerCam = make("PlayerCam", L.root).addComponent<Camera>();
        L.prankCam = make("PrankCam", L.root, false).addComponent<Camera>();
        L.handler->playerCam = L.playerCam;
        L.handler->levelStartCamera = L.prankCam;
        for (int i = 0; i < 3; ++i) {
            L.carControls.push_back(&make("CarControl" + std::to_string(i), L.root));
            L.handler->carControllerObj.push_back(L.carControls.back());
        }
        L.opponent = make("Opponent", L.root).addComponent<Animator>();
        L.opponent->controller = boolController({"Sit"});
        // Called after the controller is assigned, since it can only apply fields that are already
        // filled in.
        L.opponent->applyFields();
        L.handler->opponentAnimController = L.opponent;
        // The index goes into the object's name, so two items of the same kind in one level still
        // have different names.
        for (size_t i = 0; i < kinds.size(); ++i) L.items.push_back(buildItem(*L.root, kinds[i], i));
        for (ItemParts& it : L.items) L.handler->itemsToPickUpFirst.push_back(it.item);
        // The root and the handler are appended together, so the same index in the hub's two lists
        // refers to the same level.
        hub->levelsObjects.push_back(L.root);
        hub->levelHandler.push_back(L.handler);
        return L;
    }

    // Child names start with the item's own name: kind "Egg" at index 0 gives Item0Egg with
    // children Item0EggOff0 to Off5 and Item0EggOn0 to On4. The Off objects start active and the
    // On objects inactive, so a pick-up that switches them leaves a visible change.
    ItemParts buildItem(SceneObject& root, const std::string& kind, size_t index) {
        ItemParts P;
        SceneObject& o = make("Item" + std::to_string(index) + kind, &root);
        o.addComponent<BoxCollider>()->isTrigger = true;
        P.item = o.addComponent<PickUpItem>();
        P.item->itemName = kind;
        const std::string tag = o.name();
        for (int i = 0; i < 6; ++i) {
            P.deactivate.push_back(&make(tag + "Off" + std::to_string(i), &o));
            P.item->objectsToDeactivate.push_back(P.deactivate.back());
        }
        for (int i = 0; i < 5; ++i) {
            P.activate.push_back(&make(tag + "On" + std::to_string(i), &o, false));
            P.item->objectsToActivate.push_back(P.activate.back());
        }
        for (int i = 0; i < 7; ++i) {
            // Props are children of the player and not of the item, so switching the item off does
            // not hide them. Only the prop at index 5 starts active; the other six start inactive.
            P.props.push_back(&make(tag + "Prop" + std::to_string(i), player, i == 5));
            P.item->playerPrankItems.push_back(P.props.back());
        }
        P.particles = &make(tag + "Particles", &o, false);
        P.item->particlesToActivate = P.particles;
        return P;
    }

    // Wakes the hub: creation, then the level choice before its first frame. The UI stays
    // asleep; only its objective panel field is used here.
    void startHub() {
        hubObj->setActive(true);
        step();
    }

    // Calls the trigger's handler directly, so no body has to move and no physics step is needed;
    // the effect is there on return. Valid only after buildHub(), which sets playerCollider. The
    // same holds for leave().
    void enter(Component& trigger) { trigger.onTriggerEnter(*playerCollider); }
    void leave(Component& trigger) { trigger.onTriggerExit(*playerCollider); }

    // Returns clip names in the order of the recorded events, repeats included. It covers what was
    // recorded since events was last cleared.
    std::vector<std::string> soundsPlayed() const {
        std::vector<std::string> out;
        for (const TraceEvent& e : events)
            if (e.ev == "sound") out.push_back(e.str("clip"));
        return out;
    }

    // Null until buildHub() fills them, as are the pointers below.
    UIController* ui = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* joystick = nullptr;
    SceneObject* player = nullptr;
    Collider* playerCollider = nullptr;
    SceneObject* hubObj = nullptr;
    SoundManager* sound = nullptr;
    GameController* hub = nullptr;
    // The index is the level number: levels[l] was built from items[l] of the buildHub() argument.
    std::vector<LevelParts> levels;
};

}  // namespace mischief::test
