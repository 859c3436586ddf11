/*
 * Runs a timed course on top of CheckpointController. start() picks the vehicle from the saved
 * preference and attaches the camera and cargo to it; update() then fires OnStart once, shows
 * progress and counts time. The run closes through end() with either OnFinished or OnTimeUp, after
 * which Ended keeps update() idle.
 */
#include "player/course/CourseRun.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "player/course/CheckpointController.h"
#include "player/hero/ChaseCamera.h"

namespace mischief {

void CourseRun::registerType(TypeRegistry& reg) {
    using R = CourseRun;
    reg.type<R>("CourseRun")
        .field("Course", &R::Course)
        .field("Vehicles", &R::Vehicles)
        .field("Follow", &R::Follow)
        .field("Carried", &R::Carried)
        .field("CarriedOffset", &R::CarriedOffset)
        .field("TimeLimit", &R::TimeLimit)
        .field("Elapsed", &R::Elapsed)
        .field("ProgressText", &R::ProgressText)
        .field("GateSound", &R::GateSound)
        .field("OnStart", &R::OnStart)
        .field("OnFinished", &R::OnFinished)
        .field("OnTimeUp", &R::OnTimeUp)
        .field("Ended", &R::Ended);
}

SceneObject* CourseRun::vehicle() const {
    // Only the upper bound needs a test, since start() clamps chosen_ to 0 or more; an empty list
    // gives null.
    return chosen_ < static_cast<int>(Vehicles.size()) ? Vehicles[chosen_].get() : nullptr;
}

void CourseRun::start() {
    const int count = static_cast<int>(Vehicles.size());
    // With three vehicles a saved 7 becomes 2 and a saved -1 becomes 0. The inner max keeps the
    // upper bound at 0 for an empty list, as std::clamp needs bounds in order.
    chosen_ = std::clamp(prefs().getInt(PrefKeys::SelectedJet), 0, std::max(0, count - 1));
    for (int i = 0; i < count; ++i) {
        SceneObject* v = Vehicles[i].get();
        if (!v) continue;
        if (i == chosen_) v->setActive(true);
        else engine().destroy(*v);
    }
    SceneObject* chosen = vehicle();
    if (ChaseCamera* cam = Follow.get()) cam->target = chosen;
    if (SceneObject* carried = Carried.get(); carried && chosen) {
        // Parented first, so that CarriedOffset is then applied relative to the chosen vehicle.
        carried->transform().setParent(&chosen->transform(), false);
        carried->transform().setLocalPosition(CarriedOffset);
    }
    Log::info("Course vehicle " + std::to_string(chosen_));
}

void CourseRun::update() {
    CheckpointController* course = Course.get();
    if (!course || Ended) return;
    // On the first frame, after every component of the scene has started (the clock resets itself
    // when it starts).
    if (!started_) {
        started_ = true;
        OnStart.invoke();
    }
    const int total = static_cast<int>(course->CheckpointsList.size());
    const int taken = std::min(course->CheckpointId, total);
    if (taken != shownId_) {
        // A negative shownId_ means no progress has been shown yet, so the first text appears
        // without the gate sound.
        if (shownId_ >= 0)
            if (AudioSource* sound = GateSound.get()) sound->play();
        shownId_ = taken;
        if (ProgressText)
            ProgressText->setText("Checkpoint " + std::to_string(std::min(taken + 1, total)) + " / " +
                                  std::to_string(total));
    }
    // Completion is tested before time is added, so a last gate already counted wins over a limit
    // that would expire this frame. A course with no gates completes at once.
    if (course->done()) {
        end(OnFinished, "Course complete");
        return;
    }
    Elapsed += time().deltaTime();
    // A TimeLimit of 0 or less means no limit.
    if (TimeLimit > 0 && Elapsed >= TimeLimit) end(OnTimeUp, "Course time is up");
}

void CourseRun::end(const ActionList& outcome, const char* line) {
    // Set before the actions run, so they already see the run as ended.
    Ended = true;
    Log::info(line);
    outcome.invoke();
}

}  // namespace mischief
