// Frame clock: scaled and unscaled time, the fixed step and the global time scale.
#pragma once

#include <functional>

namespace mischief {

class Time {
  public:
    // Scaled frame time; inside fixed-step hooks it is the fixed step, as game code expects.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : fixedDeltaTime_; }
    // Elapsed scaled game time (the fixed-step clock inside fixed-step hooks).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Scaled time of the current frame, whatever stage is running.
    double frameTime() const { return time_; }
    double fixedTime() const { return fixedTime_; }
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);
    // The wall clock as game code may read it (a daily reward's day, a prompt's hours): seconds
    // since 1970 when the run started, plus the unscaled time since. A replay fixes the start, so
    // nothing that reads it differs from the recorded run.
    double clockSeconds() const { return clockStart_ + unscaledTime_; }
    double clockStart() const { return clockStart_; }
    void setClockStart(double epochSeconds) { clockStart_ = epochSeconds; }

    // Told of every change of the time scale (the trace listens).
    std::function<void(float)> onTimeScaleChanged;

    // Driver side.
    void beginFrame(float unscaledDelta);
    void beginFixedStep();
    void endFixedStep() { inFixedStep_ = false; }
    void reset();

  private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
    double clockStart_ = systemClockSeconds();

    static double systemClockSeconds();
};

}  // namespace mischief
