// Pause, complete and failed screens with the framework's unlock rule.
#include "framework/screens/GameplayScreensHandler.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/SceneSearch.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROApplication.h"

namespace mischief {

// Drives the pause, complete and failed screens of a gameplay scene and the unlock count kept in
// the preferences. start publishes the handler as Instance and hides the screens; the static calls
// go through Instance to the private methods that do the work. Completion leads either straight to
// the complete screen or first to the card screen, whose end arrives through
// GiftDidGivenNonStatic. Screens slow the time scale, and the resume, restart, home and next
// buttons set it back to 1.
void GameplayScreensHandler::registerType(TypeRegistry& reg) {
    reg.type<GameplayScreensHandler>("GameplayScreensHandler")
        .classState([] { Instance = nullptr; })
        .field("PauseScreen", &GameplayScreensHandler::PauseScreen)
        .field("GCScreen", &GameplayScreensHandler::GCScreen)
        .field("GFScreen", &GameplayScreensHandler::GFScreen)
        .field("RandomCardScreen", &GameplayScreensHandler::RandomCardScreen)
        .field("GiveCardOnLevelComplete", &GameplayScreensHandler::GiveCardOnLevelComplete)
        .field("UnlockKey", &GameplayScreensHandler::UnlockKey)
        .method("PauseButtonPressed", &GameplayScreensHandler::PauseButtonPressed)
        .method("ResumeButtonPressed", &GameplayScreensHandler::ResumeButtonPressed)
        .method("LevelDidCompleted", &GameplayScreensHandler::levelDidCompleted)
        .method("ShowLevelCompleteScreen", &GameplayScreensHandler::showLevelCompleteScreen)
        .method("LevelDidCompletedNonStatic", &GameplayScreensHandler::LevelDidCompletedNonStatic)
        .method("GiftDidGivenNonStatic", &GameplayScreensHandler::GiftDidGivenNonStatic)
        .method("LevelDidFailed", &GameplayScreensHandler::levelDidFailed)
        .method("LevelDidFailedNonStatic", &GameplayScreensHandler::LevelDidFailedNonStatic)
        .method("RestartButtonPressed", &GameplayScreensHandler::RestartButtonPressed)
        .method("HomeButtonPressed", &GameplayScreensHandler::HomeButtonPressed)
        .method("NextLevelButtonPressed", &GameplayScreensHandler::NextLevelButtonPressed);
}

// `selected` counts from 0 and `unlocked` is a count. With 10 levels and 3 open, completing index
// 2 gives 4, while replaying index 0 leaves 3. Completing index 9 with all 10 open stays at 10.
int GameplayScreensHandler::unlockedAfterCompleting(int selected, int unlocked, int total) {
    return selected + 1 == unlocked && selected + 1 < total ? unlocked + 1 : unlocked;
}

void GameplayScreensHandler::start() {
    Instance = this;
    // References set beforehand win; the search by name just fills the empty ones, and a screen
    // not found is left out by the null checks.
    if (!PauseScreen) PauseScreen = findInActiveScene(engine(), "PauseScreen");
    if (!GCScreen) GCScreen = findInActiveScene(engine(), "GameCompleteScreen");
    if (!GFScreen) GFScreen = findInActiveScene(engine(), "GameFailScreen");
    for (SceneObject* screen : {GCScreen.get(), PauseScreen.get(), GFScreen.get()})
        if (screen) screen->setActive(false);
}

// Looks at the screen's own active flag, not at its parents. A missing screen counts as not shown.
static bool shown(const Ref<SceneObject>& screen) {
    return screen && screen->activeSelf();
}

void GameplayScreensHandler::PauseButtonPressed() {
    time().setTimeScale(VAROApplication::kDialogueTimeScale);
    // A second press while paused applies the slow scale again but doesn't ask for another advert.
    if (shown(PauseScreen)) return;
    if (PauseScreen) PauseScreen->setActive(true);
    AdInitializer::ShowGamePausedAdd();
}

void GameplayScreensHandler::ResumeButtonPressed() {
    // Goes to 1 whatever the scale was before the pause, as no earlier value is kept.
    time().setTimeScale(1);
    if (shown(PauseScreen)) PauseScreen->setActive(false);
}

// The class-wide forms act on the scene's handler; without one there is nothing to show.
static GameplayScreensHandler* instanceOrWarn(const char* operation) {
    // Null until a handler's start has run, so a call made before that ends in the warning.
    GameplayScreensHandler* h = GameplayScreensHandler::Instance.get();
    if (!h)
        Log::warning(std::string("GameplayScreensHandler.") + operation +
                     ": no gameplay screens in this scene");
    return h;
}

// The static form and the private levelDidCompleted differ just in the first letter's case; the
// registry's "LevelDidCompleted" is bound to the private one.
void GameplayScreensHandler::LevelDidCompleted() {
    if (GameplayScreensHandler* h = instanceOrWarn("LevelDidCompleted")) h->levelDidCompleted();
}

void GameplayScreensHandler::ShowLevelCompleteScreen() {
    if (GameplayScreensHandler* h = instanceOrWarn("ShowLevelCompleteScreen")) h->showLevelCompleteScreen();
}

void GameplayScreensHandler::LevelDidFailed() {
    if (GameplayScreensHandler* h = instanceOrWarn("LevelDidFailed")) h->levelDidFailed();
}

void GameplayScreensHandler::LevelDidCompletedNonStatic() {
    LevelDidCompleted();
}

void GameplayScreensHandler::LevelDidFailedNonStatic() {
    LevelDidFailed();
}

void GameplayScreensHandler::levelDidCompleted() {
    time().setTimeScale(VAROApplication::kDialogueTimeScale);
    // With a card to give, the unlock and the complete screen wait until GiftDidGivenNonStatic
    // reports the card as given.
    if (GiveCardOnLevelComplete) {
        if (RandomCardScreen) RandomCardScreen->setActive(true);
        return;
    }
    showLevelCompleteScreen();
}

void GameplayScreensHandler::showLevelCompleteScreen() {
    // While the screen is up, a repeated call neither touches the count nor asks for the advert
    // again.
    if (shown(GCScreen)) return;
    Preferences& p = prefs();
    const int unlocked = p.getInt(UnlockKey);
    const int next =
        unlockedAfterCompleting(p.getInt(PrefKeys::SelectedLevel), unlocked, p.getInt(PrefKeys::TotalLevels));
    // Written just when it changed. A further completion of the same level finds selected + 1
    // below the raised count and adds nothing.
    if (next != unlocked) p.setInt(UnlockKey, next);
    if (GCScreen) GCScreen->setActive(true);
    AdInitializer::ShowGameCompleteScreenAdd();
}

void GameplayScreensHandler::GiftDidGivenNonStatic() {
    Log::info("Gift Did Given Non Static");
    if (RandomCardScreen) RandomCardScreen->setActive(false);
    // Goes through Instance, so it is the scene's registered handler that opens the screen.
    ShowLevelCompleteScreen();
}

void GameplayScreensHandler::levelDidFailed() {
    if (shown(GFScreen)) return;
    if (GFScreen) GFScreen->setActive(true);
    time().setTimeScale(VAROApplication::kDialogueTimeScale);
    AdInitializer::ShowGameFaillScreenAdd();
}

void GameplayScreensHandler::RestartButtonPressed() {
    time().setTimeScale(1);
    VAROApplication::LoadLevel("Gameplay");
}

void GameplayScreensHandler::HomeButtonPressed() {
    time().setTimeScale(1);
    VAROApplication::LoadLevel("LevelSelection");
    AdInitializer::ShowBackToMainMenuScreenAdd();
}

void GameplayScreensHandler::NextLevelButtonPressed() {
    Preferences& p = prefs();
    const int selected = p.getInt(PrefKeys::SelectedLevel);
    // Stops at the last index: of 10 levels, 8 moves on to 9, but 9 stays and the last level is
    // played again. The new selection must be stored before the load below.
    if (selected < p.getInt(PrefKeys::TotalLevels) - 1) p.setInt(PrefKeys::SelectedLevel, selected + 1);
    RestartButtonPressed();
}

}  // namespace mischief
