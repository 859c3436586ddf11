// Stand-alone countdown for an on-screen clock. Time is counted in sixtieths of a second and taken
// down `Interval` units per tick, a tick every `Interval`/60 s, so the clock runs in real seconds in
// small steps. Shows a hurry warning for 5 s when the time passes 700..650 units; stops at zero.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class Text;
class TypeRegistry;

class Timer : public Component {
  public:
    float MaxTime = 0;             // what ResetTimer restores
    float CurrentTime = 0;         // remaining sixtieths of a second
    float CurrentTimeSeconds = 0;  // CurrentTime / 60, refreshed every frame
    float Interval = 7;            // units per tick; a tick every Interval / 60 s
    std::string formatedTime;      // last display text
    Ref<Text> TimerText;
    Ref<SceneObject> HurryText;  // may be absent
    bool isHurry = false;        // warning shown, or blocked during the first 5 s
    bool isRunning = false;      // the tick is scheduled
    bool isCheckPointFormat = false;

    static constexpr float kUnitsPerSecond = 60.0f;
    // The warning shows while the remaining time lies in (kHurryLow, kHurryHigh].
    static constexpr float kHurryLow = 650.0f;
    static constexpr float kHurryHigh = 700.0f;
    // How long the warning shows, and how long it is blocked after the start.
    static constexpr float kHurrySeconds = 5.0f;

    void start() override;
    void update() override;

    void StartTimer(float startTime);
    void StopTimer();
    void PauseTimer();
    void ResumeTimer();
    void ResetTimer();
    void TimerTickMS();
    void TimeOver();
    std::string GetTImeValueFormated();
    void InitHuury();
    void HideHurry();

    static void registerType(TypeRegistry& reg);

  private:
    void scheduleTick();
    void showText();

    // Set from the start until InitHuury: while it holds, a time above the window must not lift
    // the block (isHurry alone cannot tell a block from a shown warning).
    bool hurryBlocked_ = false;
};

}  // namespace mischief
