// Objective texts of the five agent missions.
#include "missions/progression/ObjectiveManager.h"

#include <array>
#include <string>

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/progression/PlayerPositionManager.h"
#include "platform/ui/Text.h"

namespace mischief {

namespace {

// The index is the mission level number, so the order of the entries matters. objectiveOf takes
// its upper bound from this array's size, which means a sixth entry would give level 5 an
// objective with no other change here.
constexpr std::array<std::string_view, 5> kObjectives = {
    "Meet the agent Charlie to get the update of crime news",
    "You have to steal a briefcase without letting the persons know. Use the button on the screen to create "
    "a "
    "drama by Agent Charlie",
    "Steal the Nuclear Liquid from high level laser system",
    "Find the locker to steal the file. Don't forget to turn off the camera.",
    "Hurry Up!!! Agent X. City is in extreme danger. Bomb is in the yellow cab. Save the city!!!",
};

}  // namespace

std::string_view ObjectiveManager::objectiveOf(int levelNumber) {
    // The range is checked while the number is still signed; cast first, -1 would become a huge
    // index. Level 5 returns an empty view, which levelObjectiveSetter takes as "leave the panel's
    // text alone".
    if (levelNumber < 0 || levelNumber >= static_cast<int>(kObjectives.size())) return {};
    return kObjectives[static_cast<size_t>(levelNumber)];
}

// Overwrites whatever number the scene data gave with the class-wide mission level, and hides the
// panel until start() has set its text.
void ObjectiveManager::awake() {
    if (objectiveMenu) objectiveMenu->setActive(false);
    number = PlayerPositionManager::currentLevel;
}

void ObjectiveManager::start() {
    latecall();
}

// The text goes in before the panel is shown, so the panel does not appear with the previous line.
void ObjectiveManager::latecall() {
    levelObjectiveSetter(number);
    if (objectiveMenu) objectiveMenu->setActive(true);
}

void ObjectiveManager::levelObjectiveSetter(int levelNumber) {
    // The view points at a string literal, so it stays valid; the label is handed a std::string
    // built from it.
    const std::string_view text = objectiveOf(levelNumber);
    if (!text.empty() && objectiveTEXT) objectiveTEXT->setText(std::string(text));
}

void ObjectiveManager::ready() {
    if (objectiveMenu) objectiveMenu->setActive(false);
}

void ObjectiveManager::registerType(TypeRegistry& reg) {
    reg.type<ObjectiveManager>("ObjectiveManager")
        .field("objectiveMenu", &ObjectiveManager::objectiveMenu)
        .field("objectiveTEXT", &ObjectiveManager::objectiveTEXT)
        .field("number", &ObjectiveManager::number)
        .method("latecall", &ObjectiveManager::latecall)
        .method("levelObjectiveSetter", &ObjectiveManager::levelObjectiveSetter)
        .method("ready", &ObjectiveManager::ready)
        .method("cancelCarConvertion", &ObjectiveManager::cancelCarConvertion)
        .method("canFlyConvertion", &ObjectiveManager::canFlyConvertion);
}

}  // namespace mischief
