// The objective menu: showHelp composes the help text for the current step, and each OK press
// takes the next step of the level kind's flow, ending in the prank's start.
#include "core/Log.h"
#include "core/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/animation/WaypointPathFollower.h"
#include "platform/ui/Text.h"
#include "prank/ClownPrankManager.h"
#include "prank/GameController.h"

namespace mischief {

namespace {

// A bad index gives a warning and an empty string, so showHelp can go on joining the remaining
// pieces.
const std::string& entry(const std::vector<std::string>& list, int i, const char* listName) {
    static const std::string none;
    if (i >= 0 && i < static_cast<int>(list.size())) return list[i];
    Log::warning(std::string("ClownPrankManager: ") + listName + " has no entry " + std::to_string(i));
    return none;
}

// Without a GameController the number is 0, which selects the level 0 flow in both showHelp and
// the OK button.
int levelNumber() {
    GameController* gc = GameController::instance();
    return gc ? gc->levelNo : 0;
}

}  // namespace

void ClownPrankManager::showHelp() {
    // Starts from the text on display, so level 0 keeps it when index is already past 0.
    std::string text = objectiveText ? objectiveText->text() : std::string();
    if (levelNumber() < 1) {
        Log::info("index value " + std::to_string(index));
        if (index == 0) {
            text = entry(objectiveStringForlevel0, 0, "objectiveStringForlevel0");
            index = 1;
            text += entry(objectiveStringForlevel0, 1, "objectiveStringForlevel0");
        }
    } else {
        text = entry(objectiveHelpStrings, index, "objectiveHelpStrings");
        // The first lift text joins three entries around two numbers: entry 0, the current floor,
        // entry 1, the clown's floor, a space and entry 2. index ends at 2, so the next OK press
        // runs case 2.
        if (index == 0) {
            const LevelInfo* info = level();
            text += std::to_string(currentLiftFloor);
            index = 1;
            text += entry(objectiveHelpStrings, 1, "objectiveHelpStrings");
            text += std::to_string(info ? info->clownStandingFloor : 0);
            index = 2;
            text += " " + entry(objectiveHelpStrings, 2, "objectiveHelpStrings");
        }
    }
    if (objectiveText) objectiveText->setText(text);
    if (ObjectiveMenu) ObjectiveMenu->setActive(true);
}

// Both delays count from this call, so to must be later than from for the walk to show.
void ClownPrankManager::walkOpponent(float from, float to) {
    after(manageOpponentParameters(param(kWalk), true, from));
    after(manageOpponentParameters(param(kWalk), false, to));
}

void ClownPrankManager::enableFollower(bool logIt) {
    WaypointPathFollower* follower = opponent ? opponent->getComponent<WaypointPathFollower>() : nullptr;
    if (follower) {
        follower->setEnabled(true);
        if (logIt) Log::info("spline movement");
    }
    // Outside the follower test, so the meter and button appear even if the opponent has no path
    // to follow.
    setUI();
}

// Both times count from now, so (2.5, 9) leaves 6.5 s to press. A press cancels the close.
void ClownPrankManager::prankWindow(float open, float close) {
    invoke("setIsTimetoPrank", open);
    invoke("timeToPrankOver", close);
}

void ClownPrankManager::objectiveMenuOkButton() {
    Log::info("In Objective Menu Button " + std::to_string(index));
    const int s = index;
    // Advanced before the switch because showHelp reads it: in case 2 it already shows entry 3,
    // and the next OK press runs case 3.
    index = s + 1;
    const int levelNo = levelNumber();
    switch (s) {
        case 1:
            if (levelNo < 1) {
                walkOpponent(0.1f, 7.5f);
                enableFollower(false);
                prankWindow(2.5f, 9);
            }
            break;
        case 2:
            showHelp();
            break;
        case 3:
            if (levelNo == 9) {
                walkOpponent(0.1f, 7.5f);
                Log::info("objectiveMenuOkButton, case 6");
                enableFollower(false);
                prankWindow(2.5f, 9);
            } else {
                // The lift takes its first step after 3 s and one more every 3 s until stopLift
                // cancels the call. No prankWindow here, as openElevatorDoor schedules the window
                // on arrival.
                invokeRepeating("manageLiftFloor", 3, 3);
                setUI();
            }
            Log::info("case 4" + std::to_string(index));
            break;
        case 4:
            walkOpponent(0.1f, 7.5f);
            Log::info("objectiveMenuOkButton, case 5");
            enableFollower(false);
            // The window opens during the walk and closes 1.5 s after the walk ends at 7.5 s.
            prankWindow(2.5f, 9);
            break;
        case 5:
            // Both flows start from step 5: level 3 has the opponent walk, the others open a door
            // and use a window of 4 s.
            if (levelNo == 3) {
                walkOpponent(0.1f, 7.5f);
                Log::info("objectiveMenuOkButton, case 6");
                enableFollower(false);
                prankWindow(2.5f, 9);
            } else {
                setUI();
                setDoorBool("openDoor", true);
                prankWindow(3, 7);
            }
            break;
        case 6:
            walkOpponent(0.2f, 5.2f);
            enableFollower(true);
            Log::info("objectiveMenuOkButton, case 7");
            // Opens 0.7 s before the walk stops at 5.2 s and leaves 3.5 s to press.
            prankWindow(4.5f, 8);
            break;
        case 7:
            setUI();
            // No lead-in here: the window opens with no delay and closes 4 s after the OK press.
            prankWindow(0, 4);
            break;
        // Shows entry 13 as a second page; the OK press on that page runs case 13 and starts the
        // prank.
        case 12:
            showHelp();
            break;
        case 13:
            enableFollower(true);
            walkOpponent(0.5f, 5);
            Log::info("objectiveMenuOkButton, case 14");
            prankWindow(5, 8);
            break;
        default:
            break;
    }
}

}  // namespace mischief
