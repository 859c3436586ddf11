// Countdown clock with its tick, display formats and hurry warning.
#include "prank/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace mischief {

void Timer::start() {
    if (HurryText) HurryText->setActive(false);
    // Cancels a tick scheduled before this ran, but leaves CurrentTime as it was.
    StopTimer();
    // Both flags together hold the warning back: isHurry keeps it from showing, and hurryBlocked_
    // keeps a high time from clearing isHurry. InitHuury lifts both after 5 s.
    isHurry = true;
    hurryBlocked_ = true;
    invoke("InitHuury", kHurrySeconds);
}

void Timer::update() {
    CurrentTimeSeconds = CurrentTime / kUnitsPerSecond;
    formatedTime = GetTImeValueFormated();
    showText();
}

void Timer::showText() {
    // Computed again on purpose: the display call also runs the hurry check.
    std::string value = GetTImeValueFormated();
    if (TimerText) TimerText->setText(std::move(value));
}

void Timer::scheduleTick() {
    // With Interval 7 a tick comes about every 0.117 s and takes 7 units. The period is fixed
    // here, so changing Interval on a running clock alters the step but not the pace of ticks
    // until the next scheduling.
    const float every = Interval / kUnitsPerSecond;
    invokeRepeating("TimerTickMS", every, every);
    isRunning = true;
}

void Timer::StartTimer(float startTime) {
    // Without this a restart would leave two ticks running and the clock would fall at double
    // speed.
    if (isRunning) cancelInvoke("TimerTickMS");
    scheduleTick();
    CurrentTime = startTime;
    showText();
}

void Timer::StopTimer() {
    if (!isRunning) return;
    isRunning = false;
    cancelInvoke("TimerTickMS");
}

void Timer::PauseTimer() {
    // The remaining time is kept, so pausing and stopping are the same thing.
    StopTimer();
}

void Timer::ResumeTimer() {
    // Starts a full new period, so the part of a tick that had passed before the pause is not
    // counted.
    if (!isRunning) scheduleTick();
}

void Timer::ResetTimer() {
    // Leaves the tick alone: a running clock goes on down from MaxTime, a stopped one stays
    // stopped.
    CurrentTime = MaxTime;
}

void Timer::TimerTickMS() {
    CurrentTime -= Interval;
    TimeOver();
}

void Timer::TimeOver() {
    // With 6 units left, a tick of 7 gives -1 and the clock ends here. The value is not set back
    // to zero.
    if (CurrentTime > 0) return;
    Log::info("Time's Up . . . . .. . . . .  .");
    // isRunning stays set: an expired clock resumes only after StopTimer.
    cancelInvoke("TimerTickMS");
}

std::string Timer::GetTImeValueFormated() {
    // The clock fields of a span of CurrentTime seconds (hours, minutes, seconds), which with
    // sixtieths as units read as minutes, seconds and sixtieths. The last tick may leave a small
    // negative remainder: it shows as zero.
    const long long millis = std::llround(static_cast<double>(std::max(CurrentTime, 0.0f)) * 1000.0);
    // A CurrentTime of 3661 gives 1, 1 and 1, so the display reads "01:01:01", or "01:01" in the
    // short format. The first field wraps to 0 at 86400 units.
    const long long whole = millis / 1000;
    const int hours = static_cast<int>((whole / 3600) % 24);
    const int minutes = static_cast<int>((whole / 60) % 60);
    const int seconds = static_cast<int>(whole % 60);
    char buf[32];
    if (isCheckPointFormat)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d", hours, minutes);

    // isHurry makes this fire once per pass. The window is 50 units wide, so ticks of 7 cannot
    // jump over it. On a running clock the 5 s until HideHurry take about 300 units, which leaves
    // the time well below the window.
    if (CurrentTime > kHurryLow && CurrentTime <= kHurryHigh && !isHurry) {
        isHurry = true;
        if (HurryText) HurryText->setActive(true);
        invoke("HideHurry", kHurrySeconds);
    } else if (CurrentTime > kHurryHigh && isHurry && !hurryBlocked_) {
        // The time was set back above 700 while the warning showed, so it is hidden early and
        // armed again.
        HideHurry();
    }
    return buf;
}

void Timer::InitHuury() {
    hurryBlocked_ = false;
    isHurry = false;
}

// Clearing isHurry arms the warning for the next time the clock enters the window.
void Timer::HideHurry() {
    if (HurryText) HurryText->setActive(false);
    isHurry = false;
}

void Timer::registerType(TypeRegistry& reg) {
    reg.type<Timer>("Timer")
        .field("MaxTime", &Timer::MaxTime)
        .field("CurrentTime", &Timer::CurrentTime)
        .field("CurrentTimeSeconds", &Timer::CurrentTimeSeconds)
        .field("Interval", &Timer::Interval)
        .field("formatedTime", &Timer::formatedTime)
        .field("TimerText", &Timer::TimerText)
        .field("HurryText", &Timer::HurryText)
        .field("isHurry", &Timer::isHurry)
        .field("isRunning", &Timer::isRunning)
        .field("isCheckPointFormat", &Timer::isCheckPointFormat)
        .method("StartTimer", &Timer::StartTimer)
        .method("StopTimer", &Timer::StopTimer)
        .method("PauseTimer", &Timer::PauseTimer)
        .method("ResumeTimer", &Timer::ResumeTimer)
        .method("ResetTimer", &Timer::ResetTimer)
        .method("TimerTickMS", &Timer::TimerTickMS)
        .method("TimeOver", &Timer::TimeOver)
        .method("GetTImeValueFormated", &Timer::GetTImeValueFormated)
        .method("InitHuury", &Timer::InitHuury)
        .method("HideHurry", &Timer::HideHurry);
}

}  // namespace mischief
