/*
 * Drives a two-state loop on the alpha of a canvas group. start() finds or adds the group and
 * selects fading out; update() then moves alpha and switches direction at either end.
 */
#include "effects/motion/FadeInOut.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace mischief {

void FadeInOut::start() {
    Canvas_Group = object().getComponent<CanvasGroup>();
    if (!Canvas_Group) Canvas_Group = object().addComponent<CanvasGroup>();
    FadeOut();
}

void FadeInOut::update() {
    if (!Canvas_Group) return;
    float& alpha = Canvas_Group->alpha;
    // At the default 0.5, a frame of 0.1 s changes alpha by 0.05, so a full fade takes 2 s.
    const float step = time().deltaTime() * TimeScale;
    if (TextIn) {
        alpha = std::min(alpha + step, 1.f);
        if (alpha >= 1) FadeOut();
    } else if (TextOut) {
        alpha = std::max(alpha - step, 0.f);
        if (alpha <= 0) FadeIn();
    }
}

// Both flags are written together so that one direction holds at a time; with both false, update()
// leaves alpha as it is.
void FadeInOut::FadeIn() {
    TextIn = true;
    TextOut = false;
}

void FadeInOut::FadeOut() {
    TextIn = false;
    TextOut = true;
}

void FadeInOut::registerType(TypeRegistry& reg) {
    reg.type<FadeInOut>("FadeInOut")
        .field("TextIn", &FadeInOut::TextIn)
        .field("TextOut", &FadeInOut::TextOut)
        .field("Canvas_Group", &FadeInOut::Canvas_Group)
        .field("TimeScale", &FadeInOut::TimeScale)
        .method("FadeIn", &FadeInOut::FadeIn)
        .method("FadeOut", &FadeInOut::FadeOut);
}

}  // namespace mischief
