/*
 * Runs the fade cycles as two methods that schedule each other by name, with no per-frame work
 * here. start() sets off the first delayed call, and currentCount decides when the chain ends.
 */
#include "effects/motion/FadeInOutAdvanced.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FadeGroup.h"

namespace mischief {

void FadeInOutAdvanced::start() {
    invoke("FadeInOut", StartDelay);
    Fade = object().getComponent<FadeGroup>();
    if (!Fade) Fade = object().addComponent<FadeGroup>();  // it brings a canvas group when there is none
    // Looked up after the fade group is in place, since adding that may be what creates the canvas
    // group.
    Canvas_Group = object().getComponent<CanvasGroup>();
}

void FadeInOutAdvanced::FadeInOut() {
    if (Fade) Fade->fadeIn();
    invoke("FadeOutIn", VisibleDuration);
}

void FadeInOutAdvanced::FadeOutIn() {
    if (Fade) Fade->fadeOut();
    ++currentCount;
    // Counted after the fade-out, so one cycle runs even with Count 0. With Count 2 and the
    // default times, fade-ins start at 1 s and 4 s, fade-outs at 3 s and 6 s, and removal is due
    // at 7 s.
    if (currentCount < Count)
        invoke("FadeInOut", FadeDuration);
    else if (SelfDestructAfter)
        engine().destroy(object(), FadeDuration);
}

void FadeInOutAdvanced::registerType(TypeRegistry& reg) {
    reg.type<FadeInOutAdvanced>("FadeInOutAdvanced")
        .field("StartDelay", &FadeInOutAdvanced::StartDelay)
        .field("VisibleDuration", &FadeInOutAdvanced::VisibleDuration)
        .field("FadeDuration", &FadeInOutAdvanced::FadeDuration)
        .field("SelfDestructAfter", &FadeInOutAdvanced::SelfDestructAfter)
        .field("Count", &FadeInOutAdvanced::Count)
        .field("currentCount", &FadeInOutAdvanced::currentCount)
        .field("Canvas_Group", &FadeInOutAdvanced::Canvas_Group)
        .field("Fade", &FadeInOutAdvanced::Fade)
        .method("FadeInOut", &FadeInOutAdvanced::FadeInOut)
        .method("FadeOutIn", &FadeInOutAdvanced::FadeOutIn);
}

}  // namespace mischief
