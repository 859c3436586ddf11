/*
 * Moves the frame clock on: beginFrame advances scaled and unscaled time, and beginFixedStep
 * advances the fixed clock and switches deltaTime() and time() to it until endFixedStep.
 */
#include "core/Time.h"

#include <chrono>

namespace mischief {

double Time::systemClockSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Time::setTimeScale(float scale) {
    if (scale < 0) scale = 0;
    if (scale == timeScale_) return;
    timeScale_ = scale;
    if (onTimeScaleChanged) onTimeScaleChanged(scale);
}

void Time::beginFrame(float unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::beginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
}

// The fixed step and clock start are carried across, because assigning a fresh Time would replace
// them too.
void Time::reset() {
    const float step = fixedDeltaTime_;
    const double clock = clockStart_;
    *this = Time{};
    fixedDeltaTime_ = step;
    clockStart_ = clock;
}

}  // namespace mischief
