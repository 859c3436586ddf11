// Timed fade cycles of a UI group: after `StartDelay` the group fades in, stays `VisibleDuration`,
// fades out, and after `FadeDuration` comes back, `Count` times; with `SelfDestructAfter` the
// object is removed `FadeDuration` after the last fade-out. The fading itself is the fade group's
// (its speed per second), so the durations count from the start of each fade.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class CanvasGroup;
class FadeGroup;
class TypeRegistry;

class FadeInOutAdvanced : public Component {
  public:
    float StartDelay = 1;       // seconds before the first fade-in
    float VisibleDuration = 2;  // seconds from a fade-in to the next fade-out
    float FadeDuration = 1;     // seconds from a fade-out to the next fade-in
    bool SelfDestructAfter = false;
    int Count = 0;                  // fade-in/fade-out cycles
    int currentCount = 0;           // cycles done
    Ref<CanvasGroup> Canvas_Group;  // own object's
    Ref<FadeGroup> Fade;            // own object's (added when missing)

    void start() override;

    // Reached by name as delayed calls.
    void FadeInOut();
    void FadeOutIn();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
