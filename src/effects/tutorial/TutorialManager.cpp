/*
 * Walks through a list of tutorial steps in order. start() hides the steps' objects and schedules
 * step 0; ShowHelp() reveals the scheduled step, and TutorialHelpDidCompleted(), called with that
 * step's index, hides its help and schedules the next. The path ends in AllHelpDone(), which sets
 * finished_ so that late reports and pending help calls do nothing.
 */
#include "effects/tutorial/TutorialManager.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

namespace {

void show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

}  // namespace

void TutorialManager::start() {
    CurrentHelpToShowShownIndex = 0;
    show(TutorialUIParent, true);
    for (const TutorialHelp& step : Tutorial) {
        show(step.HelpGO, false);
        show(step.GoOnCompletion, false);
        show(step.ControlGO, false);
    }
    ScheduleHelpWithIndex(0);
}

void TutorialManager::ScheduleHelpWithIndex(int ind) {
    // Covers an empty tutorial too: start() asks for index 0 and nothing is scheduled.
    if (ind < 0 || ind >= static_cast<int>(Tutorial.size())) return;
    CurrentHelpToShowShownIndex = ind;
    const float delay = Tutorial[static_cast<size_t>(ind)].Delay;
    // A delayed call of 0 would run in this frame's due-work stage; a step without delay shows on
    // the next frame instead, after the one that scheduled it.
    if (delay > 0)
        invoke("ShowHelp", delay);
    else
        startRoutine(showNextFrame());
}

Routine TutorialManager::showNextFrame() {
    co_await NextFrame{};
    ShowHelp();
}

void TutorialManager::ShowHelp() {
    // Checked here because this runs later than it was scheduled, when the tutorial may already be
    // finished.
    if (finished_ || CurrentHelpToShowShownIndex < 0 ||
        CurrentHelpToShowShownIndex >= static_cast<int>(Tutorial.size()))
        return;
    const TutorialHelp& step = Tutorial[static_cast<size_t>(CurrentHelpToShowShownIndex)];
    show(step.HelpGO, true);
    show(step.ControlGO, true);
}

void TutorialManager::TutorialHelpDidCompleted(int ind) {
    const int count = static_cast<int>(Tutorial.size());
    if (finished_ || ind < 0 || ind >= count) return;
    // Reporting the last step ends the tutorial whichever step is current: with 3 steps, index 2
    // does so even during step 0. Other reports out of turn are dropped by the next check.
    if (ind == count - 1) AllHelpDone();
    if (ind != CurrentHelpToShowShownIndex) return;
    const TutorialHelp& step = Tutorial[static_cast<size_t>(ind)];
    // Also runs for the last step, after AllHelpDone(), so it relies on destroy() taking effect
    // later.
    show(step.HelpGO, false);
    show(step.GoOnCompletion, true);
    ++CurrentHelpToShowShownIndex;
    if (!finished_) ScheduleHelpWithIndex(CurrentHelpToShowShownIndex);
}

void TutorialManager::AllHelpDone() {
    if (finished_) return;
    // Set before the event fires, so a listener that reports a step again returns at once.
    finished_ = true;
    Log::info("Tutorial done");
    if (TutorialUIParent) engine().destroy(*TutorialUIParent);
    for (const TutorialHelp& step : Tutorial) show(step.ControlGO, true);
    OnAllHelpDone.invoke();
    // Removes this component only, not the object it sits on.
    engine().destroy(*this);
}

void TutorialManager::registerType(TypeRegistry& reg) {
    reg.type<TutorialManager>("TutorialManager")
        .field("Tutorial", &TutorialManager::Tutorial)
        .field("CurrentHelpToShowShownIndex", &TutorialManager::CurrentHelpToShowShownIndex)
        .field("TutorialUIParent", &TutorialManager::TutorialUIParent)
        .field("OnAllHelpDone", &TutorialManager::OnAllHelpDone)
        .method("ScheduleHelpWithIndex", &TutorialManager::ScheduleHelpWithIndex)
        .method("ShowHelp", &TutorialManager::ShowHelp)
        .method("TutorialHelpDidCompleted", &TutorialManager::TutorialHelpDidCompleted)
        .method("AllHelpDone", &TutorialManager::AllHelpDone);
}

}  // namespace mischief
