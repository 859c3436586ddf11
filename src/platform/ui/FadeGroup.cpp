// Fade group: moves its canvas group's alpha at a fixed rate while a fade flag is set.
#include "platform/ui/FadeGroup.h"

#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace mischief {

// Each update looks up the canvas group on the same object and shifts its alpha, so the fade's
// progress lives in that group and not here. The flags stay set after alpha reaches 0 or 1, where
// the limits hold it, and fading in wins if both are set.
void FadeGroup::registerType(TypeRegistry& reg) {
    reg.type<FadeGroup>("FadeGroup")
        .field("speed", &FadeGroup::speed)
        .field("isFadingIn", &FadeGroup::isFadingIn)
        .field("isFadingOut", &FadeGroup::isFadingOut)
        .method("fadeIn", &FadeGroup::fadeIn)
        .method("fadeOut", &FadeGroup::fadeOut);
}

void FadeGroup::fadeIn() {
    isFadingIn = true;
    isFadingOut = false;
}

void FadeGroup::fadeOut() {
    isFadingOut = true;
    isFadingIn = false;
}

CanvasGroup* FadeGroup::canvasGroup() const {
    return object().getComponent<CanvasGroup>();
}

float FadeGroup::alpha() const {
    CanvasGroup* g = canvasGroup();
    return g ? g->alpha : 1;
}

void FadeGroup::setAlpha(float a) {
    if (CanvasGroup* g = canvasGroup()) g->alpha = glm::clamp(a, 0.f, 1.f);
}

void FadeGroup::awake() {
    if (!canvasGroup()) object().addComponent<CanvasGroup>();
}

void FadeGroup::update() {
    CanvasGroup* g = canvasGroup();
    if (!g) return;
    // With speed 1.5 and a frame of 0.02 s the step is 0.03, so a full fade takes about 0.67 s.
    const float step = speed * time().deltaTime();
    if (isFadingIn)
        g->alpha = glm::min(1.f, g->alpha + step);
    else if (isFadingOut)
        g->alpha = glm::max(0.f, g->alpha - step);
}

}  // namespace mischief
