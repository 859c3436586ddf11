/*
 * Decides once, when the object wakes, whether the tutorial is still needed, then polls each frame
 * for the moment to start it. A seen tutorial removes its object at once; otherwise update() keeps
 * asking waiting() until the start conditions hold, then enables the manager and latches started_.
 * The canvas check runs apart from that latch, so it goes on after the start. MarkSeen writes the
 * same preference key that seen() reads, and is registered as a method so that it can be reached
 * by name.
 */
#include "effects/tutorial/TutorialOnce.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "effects/tutorial/TutorialManager.h"
#include "framework/base/PrefKeys.h"
#include "platform/ui/Canvas.h"

namespace mischief {

std::string TutorialOnce::key() const {
    return PrefKeys::joined(PrefKeys::TutorialSeen, TutorialName);
}

bool TutorialOnce::seen() const {
    return prefs().getInt(key()) != 0;
}

// A manager set in the scene wins; the object's own is looked up only when the field is empty.
void TutorialOnce::awake() {
    if (!Tutorial) Tutorial = object().getComponent<TutorialManager>();
    // Remembered now because StartWhenGone may be empty later, once its object is removed, and
    // would then look as if it had never been set.
    waitsForGone_ = static_cast<bool>(StartWhenGone);
    if (seen()) {
        // Keeps update() from enabling the manager should it still run on an object that is on its
        // way out.
        started_ = true;
        engine().destroy(object());
    }
}

bool TutorialOnce::waiting() const {
    if (StartWhenShown && !StartWhenShown->activeInHierarchy()) return true;
    // Gone means shown first, then hidden or removed: a card not yet up is not yet read.
    if (!waitsForGone_) return false;
    // Before the card shows, goneWasShown_ is false and this waits; while it is up, the second
    // half waits; once it is hidden, or removed so that the reference is empty, both are false and
    // the tutorial may start.
    return !goneWasShown_ || (StartWhenGone && StartWhenGone->activeInHierarchy());
}

void TutorialOnce::update() {
    // Stands before the started_ check because covering objects matter most while the steps run.
    // With an empty list the canvas is never touched.
    if (!HideWhileShown.empty())
        if (auto* canvas = object().getComponent<Canvas>()) {
            const bool covered = std::any_of(HideWhileShown.begin(), HideWhileShown.end(),
                                             [](const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); });
            // Enabled equal to covered means the canvas is in the wrong state: drawn while
            // covered, or hidden while uncovered. Otherwise nothing is set.
            if (canvas->enabled() == covered) canvas->setEnabled(!covered);
        }
    if (started_) return;
    // Noted before waiting() is asked, so a card shown while StartWhenShown still holds the
    // tutorial back counts too.
    if (StartWhenGone && StartWhenGone->activeInHierarchy()) goneWasShown_ = true;
    if (waiting()) return;
    // Latched before the manager is checked, so a missing manager is logged once and not on every
    // frame.
    started_ = true;
    if (!Tutorial) {
        Log::warning("TutorialOnce on '" + object().path() + "' has no TutorialManager to start");
        return;
    }
    Log::info("Tutorial " + TutorialName + " started");
    Tutorial->setEnabled(true);
}

void TutorialOnce::MarkSeen() {
    prefs().setInt(key(), 1);
}

void TutorialOnce::registerType(TypeRegistry& reg) {
    reg.type<TutorialOnce>("TutorialOnce")
        .field("TutorialName", &TutorialOnce::TutorialName)
        .field("Tutorial", &TutorialOnce::Tutorial)
        .field("StartWhenShown", &TutorialOnce::StartWhenShown)
        .field("StartWhenGone", &TutorialOnce::StartWhenGone)
        .field("HideWhileShown", &TutorialOnce::HideWhileShown)
        .method("MarkSeen", &TutorialOnce::MarkSeen);
}

}  // namespace mischief
