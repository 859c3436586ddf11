/*
 * Turns button clicks and the state of scene objects into completed steps of a TutorialManager.
 * Clicks arrive through a listener that lives from onEnable to onDisable; the other events are
 * polled in update() while the manager's current index equals Step. Both paths end in report(),
 * which passes Step on only while the tutorial runs.
 */
#include "effects/tutorial/TutorialStepEvent.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "effects/tutorial/TutorialManager.h"
#include "platform/ui/Button.h"

namespace mischief {

// False before the manager is enabled and after it has finished, so events outside the tutorial's
// run are dropped.
bool TutorialStepEvent::running() const {
    return Tutorial && Tutorial->isActiveAndEnabled() && !Tutorial->finished();
}

// A click gets here without the current-step check that update() makes, so the manager can receive
// a Step that is not its current one.
void TutorialStepEvent::report() {
    if (running()) Tutorial->TutorialHelpDidCompleted(Step);
}

void TutorialStepEvent::onEnable() {
    // A listener_ of 0 means none is registered; the check prevents a second registration on the
    // same component.
    if (!Clicked || listener_) return;
    // Kept apart from Clicked so that onDisable() removes the listener from the button it was
    // added to, even if Clicked has been changed since.
    listening_ = Clicked;
    // The callback holds a reference to the component and tests it, so a click after the component
    // is gone does nothing.
    listener_ = Clicked->clicked.add([self = Ref<TutorialStepEvent>(this)] {
        if (self) self->report();
    });
}

void TutorialStepEvent::onDisable() {
    if (listening_ && listener_) listening_->clicked.remove(listener_);
    // Both are cleared so that the next onEnable() registers afresh.
    listening_ = nullptr;
    listener_ = 0;
}

void TutorialStepEvent::update() {
    if (!running() || Tutorial->CurrentHelpToShowShownIndex != Step) return;
    // The starting points are taken on the first frame of the step's turn, so walking or falling
    // during earlier steps does not count.
    if (!turnCame_) {
        turnCame_ = true;
        if (Walker) walkedFrom_ = Walker->transform().position();
        if (Jumper) lowest_ = Jumper->transform().position().y;
    }
    bool happened = Shown && Shown->activeInHierarchy();
    if (Walker && !happened) {
        Vec3 moved = Walker->transform().position() - walkedFrom_;
        // Height is dropped: a move of (3, 5, 0) counts as 3 metres, and a move of (0, 5, 0) as
        // none.
        moved.y = 0;
        happened = glm::length(moved) >= WalkDistance;
    }
    if (Jumper && !happened) {
        // From the lowest point, so a walk down a slope before the jump does not hide it.
        const float y = Jumper->transform().position().y;
        lowest_ = std::min(lowest_, y);
        // With a lowest point that sinks from 1.0 to 0.5, a jump to 0.95 rises 0.45 and passes the
        // default 0.4, though it ends below the starting height.
        happened = y - lowest_ >= JumpHeight;
    }
    if (happened) report();
}

void TutorialStepEvent::registerType(TypeRegistry& reg) {
    reg.type<TutorialStepEvent>("TutorialStepEvent")
        .field("Tutorial", &TutorialStepEvent::Tutorial)
        .field("Step", &TutorialStepEvent::Step)
        .field("Clicked", &TutorialStepEvent::Clicked)
        .field("Shown", &TutorialStepEvent::Shown)
        .field("Walker", &TutorialStepEvent::Walker)
        .field("WalkDistance", &TutorialStepEvent::WalkDistance)
        .field("Jumper", &TutorialStepEvent::Jumper)
        .field("JumpHeight", &TutorialStepEvent::JumpHeight);
}

}  // namespace mischief
