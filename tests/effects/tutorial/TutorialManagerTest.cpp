// The tutorial sequencer: step order and delays, reports out of turn, the end state; the
// once-per-installation gate and the step events that report the game's events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Engine.h"
#include "effects/tutorial/TutorialManager.h"
#include "effects/tutorial/TutorialOnce.h"
#include "effects/tutorial/TutorialStepEvent.h"
#include "framework/FrameworkFixture.h"
#include "framework/base/PrefKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace mischief::test {
namespace {

// Each test builds a small tutorial on an inactive host object, adjusts it, then activates the
// host and runs frames to see which help objects are active. The base fixture makes the manager,
// its UI and its steps; the derived one adds a gate that decides when the manager starts, and
// events that turn clicks, shown objects and walking into step reports. Setup has to be finished
// before the host is activated. Reports take effect inside the call, while removals are checked a
// frame later.
class Tutorials : public FrameworkTest {
  protected:
    // Three steps: 0 after 0.5 s with a follow-up, 1 at once with its control, 2 after 1 s.
    void build() {
        ui = &make("TutorialUI");
        host = &make("Host");
        host->setActive(false);
        manager = host->addComponent<TutorialManager>();
        for (int i = 0; i < 3; ++i) {
            TutorialHelp step;
            step.HelpGO = &make("Help" + std::to_string(i), ui);
            step.Delay = std::vector<float>{0.5f, 0, 1}[static_cast<size_t>(i)];
            manager->Tutorial.push_back(step);
        }
        manager->Tutorial[0].GoOnCompletion = &make("WellDone", ui);
        // The control has no parent, so removing the tutorial's UI does not take it away.
        manager->Tutorial[1].ControlGO = &make("Stick");
        manager->TutorialUIParent = ui;
        // Off to begin with, so a test that finds the UI on knows the tutorial turned it on.
        ui->setActive(false);
    }
    // A missing object, a destroyed one and one under an inactive parent all give false, so a
    // negative result does not tell these apart.
    bool shown(const std::string& name) {
        SceneObject* o = find(name);
        return o && !o->isDestroyed() && o->activeInHierarchy();
    }
    // Reads the step list through the manager, so it takes an index from 0 to 2 and needs the
    // manager still alive.
    bool shown(int step) { return manager->Tutorial[static_cast<size_t>(step)].HelpGO->activeInHierarchy(); }

    SceneObject* ui = nullptr;
    SceneObject* host = nullptr;
    TutorialManager* manager = nullptr;
};

TEST_F(Tutorials, StepsShowInOrderAfterTheirDelaysAndEndWithTheLast) {
    build();
    host->setActive(true);
    step();
    EXPECT_TRUE(ui->activeSelf()) << "the tutorial's UI shows";
    EXPECT_FALSE(shown("Stick")) << "controls hide until their step";
    EXPECT_FALSE(shown("TutorialUI/WellDone"));
    // With the frame above this makes about 0.417 s, short of step 0's 0.5 s; the next 0.2 s go
    // past it.
    runFor(0.4f);
    EXPECT_FALSE(shown(0));
    runFor(0.2f);
    EXPECT_TRUE(shown(0)) << "after its delay";

    manager->TutorialHelpDidCompleted(1);
    step();
    EXPECT_EQ(manager->CurrentHelpToShowShownIndex, 0) << "a report ahead of the current step does nothing";
    EXPECT_TRUE(shown(0));

    // No frame runs between this call and the checks after it: hiding the help, showing the
    // follow-up and moving the index all happen within the report.
    manager->TutorialHelpDidCompleted(0);
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown("TutorialUI/WellDone")) << "its follow-up shows";
    EXPECT_EQ(manager->CurrentHelpToShowShownIndex, 1);
    EXPECT_FALSE(shown(1)) << "a step without delay waits for the next frame";
    step();
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown("Stick")) << "with the control it teaches";

    manager->TutorialHelpDidCompleted(1);
    // Step 2 waits 1 s from step 1's report: 0.9 s is too soon, 1.1 s is enough.
    runFor(0.9f);
    EXPECT_FALSE(shown(2));
    runFor(0.2f);
    EXPECT_TRUE(shown(2));

    // Taken while the manager is alive, because the raw pointer cannot tell afterwards whether it
    // was removed.
    Ref<TutorialManager> ref(manager);
    manager->TutorialHelpDidCompleted(2);
    EXPECT_FALSE(shown(2)) << "the last report also hides its help";
    step();
    EXPECT_EQ(find("TutorialUI"), nullptr) << "the UI is removed";
    EXPECT_TRUE(shown("Stick")) << "every control stays shown";
    EXPECT_FALSE(ref) << "the manager removes itself";
    EXPECT_NE(find("Host"), nullptr) << "but not its object";
}

TEST_F(Tutorials, ReportingTheLastStepAheadEndsAtOnce) {
    build();
    SceneObject& seen = make("Seen");
    seen.setActive(false);
    // The listener names its target, type, method and argument, so finishing calls SetActive(true)
    // on the object that starts hidden.
    manager->OnAllHelpDone.add({&seen, "SceneObject", "SetActive", Arg{true}});
    host->setActive(true);
    runFor(0.6f);
    ASSERT_TRUE(shown(0));
    Ref<TutorialManager> ref(manager);
    // Step 0 is current here. Index 1 reported from the same position is ignored, but index 2, the
    // last, ends the whole tutorial.
    manager->TutorialHelpDidCompleted(2);
    EXPECT_TRUE(seen.activeSelf()) << "OnAllHelpDone runs";
    EXPECT_TRUE(shown("Stick"));
    manager->TutorialHelpDidCompleted(0);  // late reports in the same frame change nothing
    EXPECT_FALSE(shown("TutorialUI/WellDone"));
    step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(find("TutorialUI"), nullptr);
}

TEST_F(Tutorials, OutOfRangeReportsAndSchedulesAreIgnored) {
    build();
    host->setActive(true);
    step();
    // The valid indices are 0 to 2, so -1 and 3 lie just outside at either end.
    manager->TutorialHelpDidCompleted(-1);
    manager->TutorialHelpDidCompleted(3);
    manager->ScheduleHelpWithIndex(7);
    EXPECT_EQ(manager->CurrentHelpToShowShownIndex, 0);
    // Step 0 still appears on time, so the refused schedule did not replace the one already
    // running.
    runFor(0.6f);
    EXPECT_TRUE(shown(0));
}

class TutorialGate : public Tutorials {
  protected:
    // A tutorial with a gate on the manager's object, its manager off as in the prefab, and a
    // button whose click reports step 0 and an object whose showing reports step 1.
    void buildGated(SceneObject* startWhen) {
        build();
        gate = host->addComponent<TutorialOnce>();
        gate->TutorialName = "Test";
        gate->StartWhenShown = startWhen;
        // With the manager disabled, activating the host does not start the steps; that is left to
        // the gate.
        manager->setEnabledFlag(false);
        // Finishing the steps is what makes the gate record the tutorial as seen.
        manager->OnAllHelpDone.add({host, "TutorialOnce", "MarkSeen", {}});
        SceneObject& b = make("Ok");
        b.addComponent<RectTransform>();
        button = b.addComponent<Button>();
        shownLater = &make("Answer");
        shownLater->setActive(false);
        SceneObject& events = make("Events");
        // Kept inactive until every event has its manager, step and trigger, then activated as a
        // whole.
        events.setActive(false);
        auto* click = events.addComponent<TutorialStepEvent>();
        click->Tutorial = manager;
        click->Clicked = button;
        auto* answer = events.addComponent<TutorialStepEvent>();
        answer->Tutorial = manager;
        answer->Step = 1;
        answer->Shown = shownLater;
        auto* last = events.addComponent<TutorialStepEvent>();
        last->Tutorial = manager;
        last->Step = 2;
        last->Walker = &make("Walker");
        last->WalkDistance = 3;
        walker = last->Walker.get();
        events.setActive(true);
    }
    TutorialOnce* gate = nullptr;
    Button* button = nullptr;
    SceneObject* shownLater = nullptr;
    SceneObject* walker = nullptr;
};

TEST_F(TutorialGate, WaitsForItsStartThenGameEventsReportTheSteps) {
    SceneObject& stick = make("Joystick");
    stick.setActive(false);
    buildGated(&stick);
    host->setActive(true);
    button->press();
    runFor(1);
    EXPECT_FALSE(shown(0)) << "nothing before the joystick shows";
    EXPECT_EQ(manager->CurrentHelpToShowShownIndex, 0) << "and no report counts yet";
    stick.setActive(true);
    runFor(0.6f);
    ASSERT_TRUE(shown(0));

    shownLater->setActive(true);  // step 1's answer comes early: it counts when step 1's turn comes
    step(3);
    EXPECT_EQ(manager->CurrentHelpToShowShownIndex, 0);
    button->press();
    step(2);
    EXPECT_EQ(manager->CurrentHelpToShowShownIndex, 2) << "the click, then the shown object, each a step";

    // From the origin this is 2 along the ground, but about 5.4 with the height of 5 included,
    // which would wrongly pass the distance of 3.
    walker->transform().setPosition({2, 5, 0});
    step(2);
    EXPECT_NE(find("Host"), nullptr) << "2 m on the ground (height does not count) is not 3";
    // The square root of 4 + 6.25 is about 3.2, past the distance of 3.
    walker->transform().setPosition({2, 0, 2.5f});
    step(2);
    EXPECT_EQ(engine.prefs().getInt(PrefKeys::joined(PrefKeys::TutorialSeen, "Test")), 1) << "seen";
    button->press();  // the button outlives the tutorial: its listener went with it
}

TEST_F(TutorialGate, ASeenTutorialGoesAwayUnstarted) {
    // Stored before the host is activated. With no start condition either, this value alone keeps
    // the tutorial from running.
    engine.prefs().setInt(PrefKeys::joined(PrefKeys::TutorialSeen, "Test"), 1);
    buildGated(nullptr);
    host->setActive(true);
    runFor(1);
    // The whole object goes, unlike at the end of an ungated tutorial, where the manager removes
    // only itself.
    EXPECT_EQ(find("Host"), nullptr);
    EXPECT_FALSE(ui->activeSelf()) << "its UI never showed";
}

TEST_F(TutorialGate, StartsOnceItsCardHasComeAndGone) {
    SceneObject& card = make("ObjectiveCard");
    card.setActive(false);
    buildGated(nullptr);
    gate->StartWhenGone = &card;
    host->setActive(true);
    // Longer than step 0's 0.5 s delay, so a tutorial that had started would already show its
    // help.
    runFor(1);
    EXPECT_FALSE(shown(0)) << "a card not yet up has not been read";
    card.setActive(true);
    runFor(1);
    EXPECT_FALSE(shown(0)) << "nor one still up";
    card.setActive(false);
    runFor(0.6f);
    EXPECT_TRUE(shown(0)) << "put away: the tutorial starts";
}

TEST_F(TutorialGate, ItsCanvasIsNotDrawnWhileADialogueCoversTheControls) {
    SceneObject& chat = make("Chat");
    chat.setActive(false);
    buildGated(nullptr);
    // Sits on the host beside the gate; the gate switches this component while the help objects
    // stay active.
    auto* canvas = host->addComponent<Canvas>();
    gate->HideWhileShown = {&chat};
    host->setActive(true);
    runFor(0.6f);
    ASSERT_TRUE(shown(0));
    chat.setActive(true);
    step();
    EXPECT_FALSE(canvas->enabled());
    button->press();
    step(2);
    EXPECT_EQ(manager->CurrentHelpToShowShownIndex, 1) << "the steps go on under it";
    chat.setActive(false);
    step();
    EXPECT_TRUE(canvas->enabled());
}

TEST_F(Tutorials, AJumpIsARiseOverTheLowestPointSinceTheStepsTurn) {
    build();
    SceneObject& hero = make("Hero");
    hero.transform().setPosition({0, 5, 0});
    SceneObject& events = make("Events");
    auto* jump = events.addComponent<TutorialStepEvent>();
    jump->Tutorial = manager;
    jump->Jumper = &hero;
    jump->JumpHeight = 0.4f;
    host->setActive(true);
    runFor(0.6f);
    ASSERT_TRUE(shown(0));
    // The lowest point becomes 4. The rise to 4.3 is 0.3, under the 0.4 needed; the rise to 4.5 is
    // 0.5 and counts, though it is still below the starting height of 5.
    hero.transform().setPosition({3, 4, 0});  // down a slope
    step(2);
    hero.transform().setPosition({4, 4.3f, 0});  // a little up again: a kerb, not a jump
    step(2);
    EXPECT_EQ(manager->CurrentHelpToShowShownIndex, 0);
    hero.transform().setPosition({4, 4.5f, 0});
    step(2);
    EXPECT_EQ(manager->CurrentHelpToShowShownIndex, 1) << "half a metre over the lowest point";
}

}  // namespace
}  // namespace mischief::test
