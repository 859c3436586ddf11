// The prank scene's hub: level choice, item pick-up, level start, the door and the menu buttons.
#include "prank/GameController.h"

#include <algorithm>
#include <string>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "prank/ClownPrankManager.h"
#include "prank/LevelStartHandler.h"
#include "prank/PickUpItem.h"
#include "prank/SceneList.h"
#include "prank/SoundManager.h"
#include "prank/UIController.h"

namespace mischief {

namespace {

// Carries a prank level from its choice to the reload or the menu. The start step settles levelNo,
// and currentHandler turns that number into the handler on which pick-up, its particles and the
// level start work. Picking up marks items, and ActivateLevel lets the level begin only when those
// marks cover the whole list. The door works apart from this, on side flags set by DetectObjects
// and an opened flag shared by Open and Close. The next-level button passes its choice to the
// reloaded scene through the preferences.
constexpr const char* kDoorParameters[] = {"OpenFromOutSide", "OpenForOutSide", "OpenFromInSide",
                                           "OpenForInside"};

void setActive(const Ref<SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

// Copies position and rotation together; if either object is missing, nothing moves.
void placeAt(SceneObject* what, const Ref<SceneObject>& where) {
    if (!what || !where) return;
    what->transform().setPositionAndRotation(where->transform().position(), where->transform().rotation());
}

// What a pick-up shows and hides for one item kind (indices into the item's own lists).
void applyItemKind(PickUpItem& item) {
    // Shows one slot and hides the listed ones: "Pipe" shows slot 2 and hides 1, 0, 3 and 4. A
    // slot in neither place keeps its state.
    auto props = [&](size_t shown, std::initializer_list<size_t> hidden) {
        setListActive(item.playerPrankItems, shown, true, "playerPrankItems", item);
        for (size_t i : hidden) setListActive(item.playerPrankItems, i, false, "playerPrankItems", item);
    };
    // Compared whole and with case, so "bat" or an unknown kind matches no branch and switches
    // nothing.
    const std::string& name = item.itemName;
    if (name == "Bat" || name == "Axe") {
        props(1, {2, 0, 3, 4});  // bat and axe share a prop slot
    } else if (name == "Hammer") {
        props(0, {1, 2, 3, 4});
    } else if (name == "Pipe") {
        props(2, {1, 0, 3, 4});
    } else if (name == "Balloon") {
        props(3, {1, 2, 0, 6});  // slots 4 and 5 belong to the balloon sequence
    } else if (name == "Vehicle") {
        // A vehicle leaves the prank props alone and works on the item's two object lists instead.
        for (size_t i : {2, 3, 4}) setListActive(item.objectsToActivate, i, true, "objectsToActivate", item);
        setListActive(item.objectsToDeactivate, 5, false, "objectsToDeactivate", item);
    }
}

}  // namespace

void GameController::awake() {
    // Registered in awake and not in start, because LevelStartHandler::start already asks
    // instance() for the player.
    Instance = this;
    // A reload after a pass or fail menu (which paused play) resumes it.
    time().setTimeScale(1);
    manageSound = object().getComponent<SoundManager>();
}

void GameController::start() {
    const int wanted = checkLevelOnSystem ? noOflevel : prefs().getInt(PrefKeys::SelectedLevel);
    // A number is playable only if each list has an entry for it: with 10 roots, 8 handlers and 9
    // level records, levels becomes 8 and the highest number is 7. An empty record list does not
    // count.
    size_t levels = std::min(levelsObjects.size(), levelHandler.size());
    // The prank controller (still hidden) indexes its level records by the same number.
    if (const auto* prank = engine().findObjectOfType<ClownPrankManager>(true);
        prank && !prank->levelInfo.empty())
        levels = std::min(levels, prank->levelInfo.size());
    levelNo = wanted;
    // A stale or corrupt selection (or a selection screen that knows more levels than this scene)
    // must not take the scene down: the first level is played instead.
    if (wanted < 0 || static_cast<size_t>(wanted) >= levels) {
        Log::warning(std::string(checkLevelOnSystem ? "noOflevel " : "SelectedLevel ") +
                     std::to_string(wanted) + " is outside the " + std::to_string(levels) +
                     " levels of this scene; playing level 0");
        levelNo = 0;
        // Stored back, so the next-level and unlock rules count on from the level really played.
        if (!checkLevelOnSystem) prefs().setInt(PrefKeys::SelectedLevel, 0);
    }
    // With no levels, whatever number was wanted has been replaced by 0 above, and even index 0
    // would lie past the end of a list, so this must return before the lookup.
    if (levels == 0) {
        Log::error("GameController on '" + object().path() +
                   "': levelsObjects and levelHandler hold no level");
        return;
    }
    setActive(levelsObjects[static_cast<size_t>(levelNo)], true);
}

// Looks levelNo up afresh on each call. The result is null for a negative number, one past the
// list or an empty slot, so callers test it before use.
LevelStartHandler* GameController::currentHandler() const {
    if (levelNo < 0 || static_cast<size_t>(levelNo) >= levelHandler.size()) return nullptr;
    return levelHandler[static_cast<size_t>(levelNo)].get();
}

void GameController::PickUpItems() {
    LevelStartHandler* handler = currentHandler();
    if (!handler) return;
    // Index loop: the list may not change, but a copy keeps the loop safe if a hook edits it.
    const std::vector<Ref<PickUpItem>> items = handler->itemsToPickUpFirst;
    for (size_t i = 0; i < items.size(); ++i) {
        PickUpItem* item = items[i].get();
        // Several items can be taken by one press, since the loop goes on after a match.
        if (!item || !item->inTrigger) continue;
        // Must be set before the routine below starts, as pickedUpParticles leaves at once for an
        // item that is not marked.
        item->isPickedUp = true;
        item->count += 1;
        setListActive(item->objectsToDeactivate, 0, false, "objectsToDeactivate", *item);
        setListActive(item->objectsToDeactivate, 1, false, "objectsToDeactivate", *item);
        setListActive(item->objectsToActivate, 0, true, "objectsToActivate", *item);
        setListActive(item->objectsToActivate, PickUpItem::kPromptIndex, false, "objectsToActivate", *item);
        // Element 4 is optional.
        if (item->objectsToDeactivate.size() > 4 && item->objectsToDeactivate[4])
            item->objectsToDeactivate[4]->setActive(false);
        applyItemKind(*item);
        if (manageSound) manageSound->createActionSound(kPickUpSound);
        // Keeps a second press from counting the item again until inTrigger is set anew.
        item->inTrigger = false;
        startRoutine(pickedUpParticles(static_cast<int>(i)));
        setListActive(item->objectsToDeactivate, 2, false, "objectsToDeactivate", *item);
    }
}

Routine GameController::pickedUpParticles(int index) {
    LevelStartHandler* handler = currentHandler();
    if (!handler || index < 0 || static_cast<size_t>(index) >= handler->itemsToPickUpFirst.size()) co_return;
    // Held as a Ref across the wait, so that the test after it can tell whether the item still
    // exists.
    Ref<PickUpItem> item = handler->itemsToPickUpFirst[static_cast<size_t>(index)];
    if (!item || !item->isPickedUp) co_return;
    setActive(item->particlesToActivate, true);
    co_await WaitSeconds{kParticleSeconds};
    if (!item) co_return;
    setActive(item->particlesToActivate, false);
    // PickUpItems hid this slot already; hiding it again leaves it hidden even if something showed
    // it during the wait.
    setListActive(item->objectsToDeactivate, 1, false, "objectsToDeactivate", *item);
}

void GameController::ActivateLevel() {
    LevelStartHandler* h = currentHandler();
    if (!h) return;
    // The count carries over between presses, and an unpicked item sets it back to 0, so it
    // reaches total only when all are picked. With the second of three missing it runs 1, 0, 1,
    // which is not 3. Once all are picked, the next press goes on from 1 to 2, 3, 4 and is cut to
    // 3.
    const int total = static_cast<int>(h->itemsToPickUpFirst.size());
    for (const Ref<PickUpItem>& item : h->itemsToPickUpFirst) {
        if (item && item->isPickedUp)
            h->count += 1;
        else
            h->count = 0;
    }
    if (h->count > total) h->count = total;
    // Without items, total and count are both 0 and the level starts on the first press. The flag
    // is not cleared here, so later calls pass as well.
    if (h->count == total) h->startLevel = true;
    if (!h->startLevel) {
        if (ui) setActive(ui->objectTextObj, true);
        return;
    }

    // The handler's trigger stores playerObj; while it is null, the player stays in place.
    placeAt(h->playerObj.get(), h->playerPositionNearLift);
    setActive(h->joystick, false);
    setActive(h->arrowObjTranform, false);
    const std::vector<Ref<SceneObject>> shown = h->levelObjToActivate;
    // The last entry is left out: of five, 0 to 3 are shown. Writing i + 1 keeps an empty list
    // from wrapping around, as size() - 1 would.
    for (size_t i = 0; i + 1 < shown.size(); ++i) setActive(shown[i], true);
    // Has to follow the loop, which may have just shown the prompt.
    setListActive(shown, LevelStartHandler::kStartPromptIndex, false, "levelObjToActivate", *h);
    h->object().setActive(false);
    // The start camera goes on before the player's goes off, so the switch leaves no gap between
    // them.
    if (h->levelStartCamera) h->levelStartCamera->object().setActive(true);
    if (h->playerCam) h->playerCam->object().setActive(false);
    if (!h->carControllerObj.empty()) {
        setListActive(h->carControllerObj, 0, false, "carControllerObj", *h);
        setListActive(h->carControllerObj, 1, false, "carControllerObj", *h);
    }
    if (levelNo == kSittingOpponentLevel) {
        if (h->opponentAnimController) h->opponentAnimController->setBool("Sit", true);
        Log::info("levelNo is 4");
    }
}

// Acts as a toggle: a press on an open door closes it, from either side. The outer side is tested
// first, and with neither flag set nothing moves. The door sound belongs to opening only.
void GameController::Open() {
    Log::info("Open sound");
    if (outSide) {
        Log::info("outSide sound");
        if (!opened) {
            if (manageSound) manageSound->createDoorSound(kDoorOpenSound);
            Log::info("opened sound");
            if (doorAnimController) doorAnimController->setBool("OpenFromOutSide", true);
            opened = true;
        } else {
            Close();
        }
    } else if (inside) {
        if (!opened) {
            opened = true;
            if (manageSound) manageSound->createDoorSound(kDoorOpenSound);
            if (doorAnimController) doorAnimController->setBool("OpenFromInSide", true);
        } else {
            Close();
        }
    }
}

void GameController::clearDoorParameters(Animator* door) {
    if (!door) return;
    for (const char* p : kDoorParameters) door->setBool(p, false);
}

void GameController::Close() {
    if (!outSide && !inside) return;
    opened = false;
    // Clears the whole set, not just the current side's parameter: a player who opened from
    // outside and walked through now has inside set, yet OpenFromOutSide is what holds the door
    // open.
    clearDoorParameters(doorAnimController.get());
}

Routine GameController::falseAll() {
    // Usually run by a door trigger, so the hub may be gone by the time the wait ends.
    Ref<GameController> self = this;
    co_await WaitSeconds{kDoorResetSeconds};
    if (!self) co_return;
    // The door handed over last, which need not be the one that started the wait; `opened` stays.
    self->clearDoorParameters(self->doorAnimController.get());
}

// The stored selection is not touched, so the same level comes up again.
void GameController::restartGame() {
    scenes().loadScene(scenes().activeBuildIndex());
}

// With 10 levels, passing level 3 while 4 are open stores 5, which opens levels 0 to 4. Passing
// level 1 again then changes nothing, as 5 is not below 3. The last level, 9, has no successor and
// stores nothing.
void GameController::unlockAfterPass(Preferences& p) {
    const int unlocked = p.getInt(PrefKeys::UnlockedLevelsCount);
    const int selected = p.getInt(PrefKeys::SelectedLevel);
    const int total = p.getInt(PrefKeys::TotalLevels);
    // Levels 0 .. count - 1 are open; passing S opens S + 1. Never lowers, never counts twice.
    if (selected < total - 1 && unlocked < selected + 2) p.setInt(PrefKeys::UnlockedLevelsCount, selected + 2);
}

void GameController::NextLevelButtonPressed() {
    Preferences& p = prefs();
    const int selected = p.getInt(PrefKeys::SelectedLevel);
    const int total = p.getInt(PrefKeys::TotalLevels);
    if (selected < total - 1) {
        // Must run before the selection moves on, because it reads SelectedLevel itself: after the
        // change from 3 to 4 it would store 6 instead of 5.
        unlockAfterPass(p);
        p.setInt(PrefKeys::SelectedLevel, selected + 1);
    }
    // Loads the same scene again, where start reads the new selection. On the last level nothing
    // was stored, so that level is replayed.
    scenes().loadScene(scenes().activeBuildIndex());
}

void GameController::backToMain() {
    Log::info("back to main menu ad");
    scenes().loadScene("startMenu");
}

void GameController::registerType(TypeRegistry& reg) {
    // Instance is static and belongs to no single object, so its reset is handed over apart from
    // the fields. The method strings must follow a rename, since callers by name depend on them.
    reg.type<GameController>("GameController")
        .classState([] { Instance = nullptr; })
        .field("ui", &GameController::ui)
        .field("doorAnimController", &GameController::doorAnimController)
        .field("outSide", &GameController::outSide)
        .field("inside", &GameController::inside)
        .field("levelHandler", &GameController::levelHandler)
        .field("levelNo", &GameController::levelNo)
        .field("player", &GameController::player)
        .field("levelsObjects", &GameController::levelsObjects)
        .field("joyStickObject", &GameController::joyStickObject)
        .field("checkLevelOnSystem", &GameController::checkLevelOnSystem)
        .field("noOflevel", &GameController::noOflevel)
        .field("opened", &GameController::opened)
        .field("manageSound", &GameController::manageSound)
        .method("PickUpItems", &GameController::PickUpItems)
        .method("ActivateLevel", &GameController::ActivateLevel)
        .method("Open", &GameController::Open)
        .method("Close", &GameController::Close)
        .method("falseAll", &GameController::falseAll)
        .method("pickedUpParticles", &GameController::pickedUpParticles)
        .method("restartGame", &GameController::restartGame)
        .method("NextLevelButtonPressed", &GameController::NextLevelButtonPressed)
        .method("backToMain", &GameController::backToMain);
}

}  // namespace mischief
