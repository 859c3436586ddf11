// The prank scene's UI. The intro is a chain: type a text, wait NextHelpTextDelay after the
// typewriter reports completion, type the next; after the last (or the skip button) the objective
// panel lists the level's items.
#include "prank/UIController.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "prank/GameController.h"
#include "prank/LevelStartHandler.h"
#include "prank/PickUpItem.h"
#include "prank/TextCharacterByCharacterAppearance.h"

namespace mischief {

namespace {

// Gives null both without a GameController and without a current handler, so callers need only one
// check.
LevelStartHandler* currentLevelHandler() {
    GameController* gc = GameController::instance();
    return gc ? gc->currentHandler() : nullptr;
}

void setShown(const Ref<SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

void setLabel(const Ref<Text>& t, std::string value) {
    if (t) t->setText(std::move(value));
}

}  // namespace

void UIController::start() {
    // The typewriter beside HelpLabel takes precedence. When there is none, CBCApearance keeps the
    // value it already had.
    if (HelpLabel)
        if (auto* typewriter = HelpLabel->object().getComponent<TextCharacterByCharacterAppearance>())
            CBCApearance = typewriter;
    // Has to follow the lookup above, since it gives up when CBCApearance is empty.
    ShowCurrentHelpTextFromStart();
}

void UIController::update() {
    LevelStartHandler* handler = currentLevelHandler();
    if (!handler) return;
    const auto& items = handler->itemsToPickUpFirst;
    // Marks and items are paired by index, and items beyond the last mark are skipped. Marks are
    // only switched on here, and the activeSelf test avoids switching them again every frame.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->isPickedUp && i < objectiveCheckMarks.size() && objectiveCheckMarks[i] &&
            !objectiveCheckMarks[i]->activeSelf())
            objectiveCheckMarks[i]->setActive(true);
}

void UIController::ShowCurrentHelpTextFromStart() {
    LevelStartHandler* handler = currentLevelHandler();
    if (!CBCApearance || !handler) {
        Log::warning("UIController on '" + object().path() +
                     "': no typewriter or no level handler; the intro is skipped");
        return;
    }
    const auto& texts = handler->MissionStartObjectiveTexts;
    // The sign is tested first because the index is a plain registered field and is used directly
    // to read the list.
    if (CurrentHelpTextIndex < 0 || CurrentHelpTextIndex >= static_cast<int>(texts.size())) {
        Log::warning("UIController: the level has no intro text " + std::to_string(CurrentHelpTextIndex));
        return;
    }
    CBCApearance->OriginalText = texts[CurrentHelpTextIndex];
    CBCApearance->StartAppearance();
    // Setting the target after the start is early enough: completion is sent from a typing tick,
    // and the first tick comes one period later.
    CBCApearance->Target = &object();
}

// Reached by name from the typewriter's sendMessage, through the entry for kCompletionMessage in
// registerType.
void UIController::TextCompletelyShownWithCharacterIncrement() {
    invoke("ShowNextHelpText", NextHelpTextDelay);
}

void UIController::ShowNextHelpText() {
    // With three texts the index goes 0, 1, 2 and then 3, which is no longer below the count, so
    // the intro closes.
    ++CurrentHelpTextIndex;
    LevelStartHandler* handler = currentLevelHandler();
    // A missing handler counts as zero texts, so the intro closes and the player still gets the
    // controls.
    const int count = handler ? static_cast<int>(handler->MissionStartObjectiveTexts.size()) : 0;
    if (CurrentHelpTextIndex < count) {
        ShowCurrentHelpTextFromStart();
        return;
    }
    setLabel(HelpLabel, "");
    fillObjectivePanel();
    silenceIntro();
    showControls();
}

void UIController::skipButtonOnStart() {
    // Unlike the normal end of the intro, skipping hides the whole intro object and not just its
    // sound and bar.
    if (textOnLevelStart) textOnLevelStart->object().setActive(false);
    silenceIntro();
    setLabel(HelpLabel, "");
    fillObjectivePanel();
    showControls();
}

// Switches off single components, so the intro object itself stays as active as it was. The bar is
// found through the typewriter on textOnLevelStart, not through CBCApearance.
void UIController::silenceIntro() {
    if (!textOnLevelStart) return;
    SceneObject& intro = textOnLevelStart->object();
    if (auto* sound = intro.getComponent<AudioSource>()) sound->setEnabled(false);
    if (auto* typewriter = intro.getComponent<TextCharacterByCharacterAppearance>())
        if (typewriter->bottomBar)
            if (auto* bar = typewriter->bottomBar->getComponent<Image>()) bar->setEnabled(false);
}

void UIController::showControls() {
    if (GameController* gc = GameController::instance()) setShown(gc->joyStickObject, true);
    setShown(skipButton, false);
}

void UIController::fillObjectivePanel() {
    LevelStartHandler* handler = currentLevelHandler();
    if (handler) {
        if (!objectiveText.empty()) setLabel(objectiveText[0], handler->levelMainObjectiveText);
        const auto& items = handler->itemsToPickUpFirst;
        for (size_t i = 0; i < items.size() && i + 1 < objectiveText.size(); ++i) {
            const Ref<Text>& line = objectiveText[i + 1];
            // A skipped entry leaves its line untouched and the later ones do not move up, so each
            // item keeps the index that update uses for its check mark.
            if (!line || !items[i]) continue;
            line->object().setActive(true);
            line->setText(items[i]->itemName);
        }
    }
    // Shown even without a handler; the lines then keep the text they had.
    setShown(objectTextObj, true);
}

void UIController::pauseGame() {
    setShown(pauseMenu, true);
    setShown(objectTextObj, false);
    // Scale 0 also holds the typewriter, whose ticks are delayed calls, so an intro in progress
    // goes on after resumeGame.
    time().setTimeScale(0);
    for (const auto& button : buttonsActivateDeactivateOnPopUps)
        if (button && button->activeSelf()) button->setActive(false);
}

void UIController::resumeGame() {
    setShown(pauseMenu, false);
    // Sets normal speed outright, so a different time scale in force before the pause is not
    // restored.
    time().setTimeScale(1);
    setShown(objectTextObj, true);
}

namespace {

// Returns a reference, so the fallback is a static string that outlives the call. The caller has
// to use the result before the list changes.
const std::string& explanation(const std::vector<std::string>& list, int index, const char* listName) {
    static const std::string none;
    if (index >= 0 && index < static_cast<int>(list.size())) return list[index];
    Log::warning(std::string("UIController: ") + listName + " has no entry " + std::to_string(index) +
                 "; the menu shows without an explanation");
    return none;
}

}  // namespace

// A bad index costs only the explanation: the menu still shows and time still stops. Within this
// class, resumeGame is what sets time going again.
void UIController::prankFailed(int index) {
    setLabel(prankFailedExplanation, explanation(prankFailedStr, index, "prankFailedStr"));
    setShown(prankFailedMenu, true);
    time().setTimeScale(0);
}

void UIController::prankPassed(int index) {
    Log::info("laughing");
    // setLabel takes its text by value, so the label gets a copy and the list entry stays intact
    // for the next prank.
    setLabel(prankPassedExplanation, explanation(prankPassedStrList, index, "prankPassedStrList"));
    setShown(prankPassedMenu, true);
    time().setTimeScale(0);
}

// The name passed to invoke for the next help text is repeated here, so rename the two together.
// The completion handler uses the typewriter's own constant, which keeps sender and receiver in
// step.
void UIController::registerType(TypeRegistry& reg) {
    reg.type<UIController>("UIController")
        .field("doorsObj", &UIController::doorsObj)
        .field("objectiveText", &UIController::objectiveText)
        .field("objectTextObj", &UIController::objectTextObj)
        .field("objectiveCheckMarks", &UIController::objectiveCheckMarks)
        .field("pauseMenu", &UIController::pauseMenu)
        .field("HelpLabel", &UIController::HelpLabel)
        .field("CBCApearance", &UIController::CBCApearance)
        .field("CurrentHelpTextIndex", &UIController::CurrentHelpTextIndex)
        .field("NextHelpTextDelay", &UIController::NextHelpTextDelay)
        .field("skipButton", &UIController::skipButton)
        .field("textOnLevelStart", &UIController::textOnLevelStart)
        .field("buttonsActivateDeactivateOnPopUps", &UIController::buttonsActivateDeactivateOnPopUps)
        .field("prankFailedExplanation", &UIController::prankFailedExplanation)
        .field("prankFailedMenu", &UIController::prankFailedMenu)
        .field("prankFailedStr", &UIController::prankFailedStr)
        .field("prankPassedExplanation", &UIController::prankPassedExplanation)
        .field("prankPassedMenu", &UIController::prankPassedMenu)
        .field("prankPassedStrList", &UIController::prankPassedStrList)
        .method("ShowCurrentHelpTextFromStart", &UIController::ShowCurrentHelpTextFromStart)
        .method("ShowNextHelpText", &UIController::ShowNextHelpText)
        .method(TextCharacterByCharacterAppearance::kCompletionMessage,
                &UIController::TextCompletelyShownWithCharacterIncrement)
        .method("skipButtonOnStart", &UIController::skipButtonOnStart)
        .method("pauseGame", &UIController::pauseGame)
        .method("resumeGame", &UIController::resumeGame)
        .method("prankFailed", &UIController::prankFailed)
        .method("prankPassed", &UIController::prankPassed);
}

}  // namespace mischief
