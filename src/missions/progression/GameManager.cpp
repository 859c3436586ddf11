// Menus, time scale and level moves of a mission scene.
#include "missions/progression/GameManager.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Preferences.h"
#include "core/Random.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROApplication.h"
#include "missions/progression/PlayerPositionManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace mischief {

namespace {

// Lets menus and environments stay unset in a scene: an empty reference is skipped.
void setActive(const Ref<SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

// The result menus take an index into a scene-made text list; a bad index is a scene fault that
// must not take the menu down with it.
void showExplained(const GameManager& gm, const std::vector<std::string>& texts, int index,
                   const Ref<Text>& label, const Ref<SceneObject>& menu, const char* listName) {
    // With three texts, 0 to 2 are accepted; 3 or -1 logs the warning and leaves the label's text
    // as it was.
    if (index >= 0 && static_cast<size_t>(index) < texts.size()) {
        if (label) label->setText(texts[static_cast<size_t>(index)]);
    } else {
        Log::warning("GameManager on '" + gm.object().path() + "': " + listName + " has no text " +
                     std::to_string(index));
    }
    // Outside the branch on purpose, so the menu opens for a bad index too.
    setActive(menu, true);
}

}  // namespace

void GameManager::awake() {
    // A reload from a menu that paused play starts running again.
    time().setTimeScale(1);
    setActive(pauseMenu, false);
    // Replaces any source assigned in the scene with the result of this search.
    mAudioSource = engine().findObjectOfType<AudioSource>();
}

void GameManager::start() {
    // Only marks the chosen level as unlocked; it neither loads that level nor moves the level
    // counter.
    if (selectLevelByChoice) unlockLevels(enterLevelNo);
}

void GameManager::pauseGame() {
    setActive(pauseMenu, true);
    // Play stays stopped until resumeGame, or the awake of a newly loaded GameManager, sets the
    // scale back to 1.
    time().setTimeScale(0);
}

void GameManager::resumeGame() {
    setActive(pauseMenu, false);
    time().setTimeScale(1);
}

void GameManager::restartGame() {
    // The time scale is not touched here: a restart from a paused menu relies on awake in the
    // reloaded scene to set it to 1.
    scenes().loadScene(scenes().activeBuildIndex());
}

void GameManager::levelFailed() {
    setActive(levelFailedMenu, true);
    time().setTimeScale(0);
}

void GameManager::levelFailedBecause(std::string reason) {
    // An empty reason keeps the text the label already shows. The level fails in either case, with
    // or without a label.
    if (Text* line = levelFailedReason.get(); line && !reason.empty()) line->setText(reason);
    levelFailed();
}

void GameManager::levelComplete() {
    setActive(levelCompleteMenu, true);
    time().setTimeScale(0);
}

void GameManager::unlockLevels(int number) {
    // Numbers are indexes from 0: with ten keys, 0 to 9 would be valid. Anything else is ignored
    // without a message, which also protects the array access below.
    if (number < 0 || number >= static_cast<int>(PrefKeys::MissionLevelUnlocks.size())) return;
    prefs().setInt(PrefKeys::MissionLevelUnlocks[static_cast<size_t>(number)], 1);
}

// Unlocks the finished level, steps the counter and loads the next one through the loading scene.
// Once the counter passes kLastLevel a random level is drawn in its place, so play never runs out
// of levels; the drawn number then becomes the counter from which the next step is taken.
void GameManager::nextLevel() {
    // A reference to a static member, so the changes below outlive this scene and are there for
    // the next one to read.
    int& level = PlayerPositionManager::currentLevel;
    // Must come before the increment: after level 3 it writes entry 3, and only then does the
    // counter become 4.
    unlockLevels(level);
    level += 1;
    // The loading scene goes on to the stored scene: store this one, so the next level is played
    // here whichever way the player came in.
    VAROApplication::LoadLevel(scenes().activeSceneName());
    // The load happens at the end of the frame, so the next scene already sees the drawn level.
    if (level > kLastLevel) level = random().range(0, kLastLevel);
}

void GameManager::backToMain() {
    Log::info("back to main menu ad");
    // Neither the level counter nor the time scale is reset before the move.
    scenes().loadScene("startMenu");
}

// Leaves at most one environment shown: the entry at index is switched on and the others off. An
// index outside the list, such as -1, matches no entry, so all of them are hidden and no warning
// is logged.
void GameManager::manageEnvironments(int index) {
    Log::info("manageEnvironments " + std::to_string(index));
    for (size_t i = 0; i < environments.size(); ++i) {
        // Only a null at the requested index is reported, since the level would then have no
        // environment; null entries elsewhere are skipped by the helper.
        if (static_cast<int>(i) == index) {
            if (environments[i])
                environments[i]->setActive(true);
            else
                Log::warning("GameManager on '" + object().path() + "': environment " +
                             std::to_string(index) + " is missing");
        } else {
            setActive(environments[i], false);
        }
    }
}

void GameManager::prankFailed(int index) {
    showExplained(*this, prankFailedStr, index, prankFailedExplanation, prankFailedMenu, "prankFailedStr");
    // Reached for a bad index as well, because showExplained only warns about it, so play stops
    // behind the menu in both cases.
    time().setTimeScale(0);
}

void GameManager::prankPassed(int index) {
    showExplained(*this, prankPassedStrList, index, prankPassedExplanation, prankPassedMenu,
                  "prankPassedStrList");
    time().setTimeScale(0);
}

// Finds the manager through the asking component's engine, so that the warning can name that
// component's type and object path. The result may be null and callers must test it before use, as
// toggleLaserLight does when the beam is hit.
GameManager* GameManager::lookUp(const Component& who) {
    GameManager* gm = who.engine().findObjectOfType<GameManager>(true);
    if (!gm)
        Log::warning(std::string(who.typeName()) + " on '" + who.object().path() +
                     "' finds no GameManager in the scene; it cannot end the level");
    return gm;
}

void GameManager::registerType(TypeRegistry& reg) {
    reg.type<GameManager>("GameManager")
        .field("ScoreText", &GameManager::ScoreText)
        .field("currentScore", &GameManager::currentScore)
        .field("MaxScore", &GameManager::MaxScore)
        .field("pauseMenu", &GameManager::pauseMenu)
        .field("levelFailedMenu", &GameManager::levelFailedMenu)
        .field("levelCompleteMenu", &GameManager::levelCompleteMenu)
        .field("levelFailedReason", &GameManager::levelFailedReason)
        .field("levelCompleteSound", &GameManager::levelCompleteSound)
        .field("levelFailSound", &GameManager::levelFailSound)
        .field("mAudioSource", &GameManager::mAudioSource)
        .field("environments", &GameManager::environments)
        .field("floor", &GameManager::floor)
        .field("prankFailedStr", &GameManager::prankFailedStr)
        .field("prankFailedMenu", &GameManager::prankFailedMenu)
        .field("prankFailedExplanation", &GameManager::prankFailedExplanation)
        .field("prankPassedStrList", &GameManager::prankPassedStrList)
        .field("prankPassedMenu", &GameManager::prankPassedMenu)
        .field("prankPassedExplanation", &GameManager::prankPassedExplanation)
        .field("selectLevelByChoice", &GameManager::selectLevelByChoice)
        .field("enterLevelNo", &GameManager::enterLevelNo)
        .method("pauseGame", &GameManager::pauseGame)
        .method("resumeGame", &GameManager::resumeGame)
        .method("restartGame", &GameManager::restartGame)
        .method("levelFailed", &GameManager::levelFailed)
        .method("levelFailedBecause", &GameManager::levelFailedBecause)
        .method("levelComplete", &GameManager::levelComplete)
        .method("unlockLevels", &GameManager::unlockLevels)
        .method("nextLevel", &GameManager::nextLevel)
        .method("backToMain", &GameManager::backToMain)
        .method("manageEnvironments", &GameManager::manageEnvironments)
        .method("prankFailed", &GameManager::prankFailed)
        .method("prankPassed", &GameManager::prankPassed);
}

}  // namespace mischief
