/*
 * Sets up the chosen level once in `start`, then watches two separate paths to an outcome. Eating
 * arrives as a `DeathCall` message and is counted there, while starving and reaching the goal are
 * polled in `update`. Both paths end in `finish`, which lets only the first outcome through and
 * stores the newly opened level on a win. `Level` ties it together: `current` looks it up for each
 * rule, and gives null when there are no levels.
 */
#include "player/fish/FishLevel.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/fish/FishLevelSelection.h"
#include "player/fish/FishSimulator.h"

namespace mischief {

void FishLevelGoal::registerType(TypeRegistry& reg) {
    reg.record<FishLevelGoal>("FishLevelGoal")
        .field("Root", &FishLevelGoal::Root)
        .field("Start", &FishLevelGoal::Start)
        .field("StartYaw", &FishLevelGoal::StartYaw)
        .field("PreyToEat", &FishLevelGoal::PreyToEat)
        .field("Goal", &FishLevelGoal::Goal)
        .field("StarvingSpeed", &FishLevelGoal::StarvingSpeed)
        .field("Objective", &FishLevelGoal::Objective);
}

void FishLevel::registerType(TypeRegistry& reg) {
    using L = FishLevel;
    reg.type<L>("FishLevel")
        .field("Fish", &L::Fish)
        .field("Levels", &L::Levels)
        .field("Level", &L::Level)
        .field("Eaten", &L::Eaten)
        .field("GoalRadius", &L::GoalRadius)
        .field("ObjectiveText", &L::ObjectiveText)
        .field("ProgressText", &L::ProgressText)
        .field("HealthBar", &L::HealthBar)
        .field("EatSound", &L::EatSound)
        .field("OnComplete", &L::OnComplete)
        .field("OnFailed", &L::OnFailed)
        .field("Finished", &L::Finished)
        .method("DeathCall", &L::DeathCall);
}

const FishLevelGoal* FishLevel::current() const {
    return Level >= 0 && Level < static_cast<int>(Levels.size()) ? &Levels[Level] : nullptr;
}

void FishLevel::start() {
    if (!Fish) Fish = object().getComponent<FishSimulator>();
    const int count = static_cast<int>(Levels.size());
    // A stored number past the end falls back to the last level: 7 with three levels gives 2. With
    // no levels the upper bound is held at 0, since `clamp` needs a range that is not reversed.
    Level = std::clamp(prefs().getInt(PrefKeys::SelectedLevel), 0, std::max(0, count - 1));
    for (int i = 0; i < count; ++i) {
        SceneObject* root = Levels[i].Root.get();
        if (!root) continue;
        if (i == Level) root->setActive(true);
        else engine().destroy(*root);
    }
    const FishLevelGoal* goal = current();
    if (!goal) return;
    Log::info("Swim level " + std::to_string(Level + 1));
    Transform& t = transform();
    t.setPosition(goal->Start);
    t.setRotation(angleAxis(goal->StartYaw, {0, 1, 0}));
    // The level's own rate replaces the one set on the fish.
    if (FishSimulator* fish = Fish.get()) fish->HealthStarvingSpeed = goal->StarvingSpeed;
    if (ObjectiveText) ObjectiveText->setText(goal->Objective);
    showProgress();
}

// The fish sends this before it adds the prey's health. Prey eaten after the end still count, but
// `finish` then ignores them.
void FishLevel::DeathCall(SceneObject*) {
    ++Eaten;
    if (AudioSource* sound = EatSound.get()) sound->play();
    showProgress();
    const FishLevelGoal* goal = current();
    // The check on `PreyToEat` keeps a level without an eating goal from being won by its first
    // prey.
    if (goal && goal->PreyToEat > 0 && Eaten >= goal->PreyToEat) finish(true);
}

void FishLevel::showProgress() {
    const FishLevelGoal* goal = current();
    if (!goal || !ProgressText) return;
    // The shown count stops at the target, so a sixth prey of five still reads "Prey 5 / 5".
    ProgressText->setText(goal->PreyToEat > 0
                              ? "Prey " + std::to_string(std::min(Eaten, goal->PreyToEat)) + " / " +
                                    std::to_string(goal->PreyToEat)
                              : "Prey eaten " + std::to_string(Eaten));
}

void FishLevel::update() {
    FishSimulator* fish = Fish.get();
    if (!fish) return;
    const float share = std::clamp(fish->CurrentHealth / fish->MaxHealth, 0.f, 1.f);
    if (Image* bar = HealthBar.get()) {
        bar->fillAmount = share;
        bar->color = fish->CurrentHealth < kLowHealth ? Color{0.95f, 0.3f, 0.25f, 1} : Color{0.3f, 0.85f, 0.45f, 1};
    }
    // The bar above goes on following the health after the level has ended; only the outcome
    // checks stop.
    if (Finished) return;
    // Tested before the goal, so a fish that arrives with no health left loses.
    if (fish->CurrentHealth <= 0) {
        Log::info("The fish starved");
        finish(false);
        return;
    }
    const FishLevelGoal* goal = current();
    if (goal && goal->Goal &&
        glm::length(goal->Goal->transform().position() - transform().position()) <= GoalRadius) {
        Log::info("The fish reached the goal");
        finish(true);
    }
}

void FishLevel::finish(bool won) {
    if (Finished) return;
    // Set before the actions run, so nothing they trigger can end the level a second time.
    Finished = true;
    if (won) {
        // The next level opens the moment this one is won, before the gift and complete screens.
        Log::info("Swim level complete");
        Preferences& p = prefs();
        const int open = p.getInt(PrefKeys::FishUnlockedLevels, 1);
        const int next = FishLevelSelection::unlockedAfterCompleting(Level, open, static_cast<int>(Levels.size()));
        // Replaying an earlier level leaves the count as it was, and nothing is written.
        if (next != open) p.setInt(PrefKeys::FishUnlockedLevels, next);
    }
    (won ? OnComplete : OnFailed).invoke();
}

}  // namespace mischief
