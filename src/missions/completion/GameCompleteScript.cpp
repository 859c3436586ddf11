// Chat texts, the black-out schedule and the failure screens.
#include "missions/completion/GameCompleteScript.h"

#include <initializer_list>
#include <iterator>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/progression/GameManager.h"
#include "missions/progression/PlayerPositionManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace mischief {

namespace {

// Shared openings: kWellDone starts the chats of levels 1 to 4, and kReadyForNext follows it in
// those of levels 2 and 3.
constexpr const char* kWellDone = "Weldone Agent X, You did a wonderful Job!!!";
constexpr const char* kReadyForNext = "Now you are ready to move to the next mission";

// Picks the line at index count, or gives an empty string outside the list: with three lines, 0 to
// 2 give text, while -1 and 3 give none. The cast keeps the comparison signed. The text is copied
// into the returned string, so nothing points into the temporary list afterwards.
std::string lineOf(std::initializer_list<const char*> lines, int count) {
    if (count < 0 || count >= static_cast<int>(lines.size())) return {};
    return *std::next(lines.begin(), count);
}

// Skips unset references, so a scene may leave out the menu, the black-out or entries of
// inactiveObjects.
void setActive(const Ref<SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

// Serves currentLevel 0: the function names count from one, the level numbers from zero.
std::string GameCompleteScript::levelOneCompleteChat(int count) {
    return lineOf(
        {"Hello, Agent X I have to share something very secret with you. Listen carefully!!!",
         "Two people are going to meet tomorrow in which they are going to share a black color briefcase",
         "Get that bag without let them know"},
        count);
}

std::string GameCompleteScript::levelTwoCompleteChat(int count) {
    return lineOf({kWellDone, "Now you have to steal the nuclear liquid from a high alert laser system.",
                   "Remember not to touch the laser lights"},
                  count);
}

// This chat and the next have four lines, the others three; showChat sets totalScreens by that, so
// adding or removing a line means changing the count there too.
std::string GameCompleteScript::levelThreeCompleteChat(int count) {
    return lineOf({kWellDone, kReadyForNext,
                   "There is a secret file in the bank cupboards. Go to bank during the vacation time",
                   "Remember don't forget to turn off the CCTV camera otherwise you will regret"},
                  count);
}

std::string GameCompleteScript::levelFourCompleteChat(int count) {
    return lineOf({kWellDone, kReadyForNext,
                   "There is a bomb in the yellow cab, enemies have planned to destroy it in the public",
                   "Move that car to the safe point"},
                  count);
}

std::string GameCompleteScript::levelFiveCompleteChat(int count) {
    return lineOf(
        {kWellDone, "you have completed all your missions succesfully", "Now wait till the next orders"},
        count);
}

void GameCompleteScript::start() {
    currentLevel = PlayerPositionManager::currentLevel;
}

// Gives the controller, or logs a warning and returns null, which callers must check. Unlike the
// trigger components, this class does no lookup in start, so gm has to be set from outside.
GameManager* GameCompleteScript::controller() {
    if (!gm)
        Log::warning("GameCompleteScript on '" + object().path() +
                     "' has no GameManager (field gm); the menu cannot open");
    return gm.get();
}

// Opens the chat at messageCount, which it does not reset: a second call while the chat is open
// shows the same screen again. The level is read afresh because it may have changed since start.
void GameCompleteScript::showChat() {
    currentLevel = PlayerPositionManager::currentLevel;
    // Matches the number of lines in the level's chat. Outside 0 to 4 the old total stays and
    // getChatString gives an empty text.
    if (currentLevel >= 0 && currentLevel <= 4)
        totalScreens = (currentLevel == 2 || currentLevel == 3) ? 4 : 3;
    setActive(chatMenu, true);
    if (chatText) chatText->setText(getChatString());
}

std::string GameCompleteScript::getChatString() const {
    switch (currentLevel) {
        case 0:
            return levelOneCompleteChat(messageCount);
        case 1:
            return levelTwoCompleteChat(messageCount);
        case 2:
            return levelThreeCompleteChat(messageCount);
        case 3:
            return levelFourCompleteChat(messageCount);
        case 4:
            return levelFiveCompleteChat(messageCount);
        default:
            return {};
    }
}

// Moves to the next line, or closes the chat when the last one is showing. With totalScreens 3,
// the clicks at messageCount 0 and 1 lead to screens 1 and 2, and the click at 2 finds 3 equal to
// 2 + 1 and goes on to the black-out.
void GameCompleteScript::nextButtonClick() {
    if (totalScreens != messageCount + 1) {
        messageCount += 1;
        if (chatText) chatText->setText(getChatString());
        return;
    }
    Log::info("Level completed");
    setActive(chatMenu, false);
    // Lets the next showChat begin at its first line.
    messageCount = 0;
    BlackOutController();
}

// First link of a chain of delayed calls: GameComplete follows after 3 s and GameCompleteMenu 1 s
// later, so the menu opens about 4 s after the last click. The strings given to invoke must match
// the method names registered below.
void GameCompleteScript::BlackOutController() {
    setActive(BlackOutHandler, true);
    invoke("GameComplete", kBlackOutSeconds);
}

void GameCompleteScript::GameComplete() {
    Log::info("Game Complete method calling");
    setActive(BlackOutHandler, false);
    // Runs in the same call that lifts the black-out, so the objects leave the scene together with
    // it.
    for (const Ref<SceneObject>& o : inactiveObjects) setActive(o, false);
    invoke("GameCompleteMenu", kMenuAfterBlackOutSeconds);
}

void GameCompleteScript::GameCompleteMenu() {
    Log::info("level complete");
    if (GameManager* g = controller()) g->levelComplete();
}

// Common end of both failure paths. The delayed call is given only a method name, so the reason
// waits in failureLine_ until showFailedMenu reads it.
void GameCompleteScript::showFailureScreen(const char* line) {
    if (chatText) chatText->setText(line);
    failureLine_ = line;
    invoke("showFailedMenu", kFailureScreenSeconds);
}

void GameCompleteScript::showLevelFailedFour() {
    setActive(chatMenu, true);
    // A click during the failure screen would run nextButtonClick, which could replace the reason
    // with a chat line. Here the button stays in view but takes no input.
    if (nextButton) nextButton->interactable = false;
    showFailureScreen(kCameraLeftOnLine);
}

void GameCompleteScript::showLevelFailedTwo() {
    setActive(chatMenu, true);
    // Hides the whole button instead of disabling it; showFailedMenu brings it back.
    if (nextButton) nextButton->object().setActive(false);
    showFailureScreen(kNotDistractedLine);
}

void GameCompleteScript::showFailedMenu() {
    // The failed menu keeps saying why, after the failure screen has gone.
    if (GameManager* g = controller()) g->levelFailedBecause(failureLine_);
    if (nextButton) nextButton->object().setActive(true);
    setActive(chatMenu, false);
}

void GameCompleteScript::registerType(TypeRegistry& reg) {
    reg.type<GameCompleteScript>("GameCompleteScript")
        .field("BlackOutHandler", &GameCompleteScript::BlackOutHandler)
        .field("LevelCompleteAnim", &GameCompleteScript::LevelCompleteAnim)
        .field("inactiveObjects", &GameCompleteScript::inactiveObjects)
        .field("gm", &GameCompleteScript::gm)
        .field("chatMenu", &GameCompleteScript::chatMenu)
        .field("chatText", &GameCompleteScript::chatText)
        .field("currentLevel", &GameCompleteScript::currentLevel)
        .field("messageCount", &GameCompleteScript::messageCount)
        .field("totalScreens", &GameCompleteScript::totalScreens)
        .field("nextButton", &GameCompleteScript::nextButton)
        .method("showChat", &GameCompleteScript::showChat)
        .method("nextButtonClick", &GameCompleteScript::nextButtonClick)
        .method("BlackOutController", &GameCompleteScript::BlackOutController)
        .method("GameComplete", &GameCompleteScript::GameComplete)
        .method("GameCompleteMenu", &GameCompleteScript::GameCompleteMenu)
        .method("showLevelFailedFour", &GameCompleteScript::showLevelFailedFour)
        .method("showLevelFailedTwo", &GameCompleteScript::showLevelFailedTwo)
        .method("showFailedMenu", &GameCompleteScript::showFailedMenu);
}

}  // namespace mischief
