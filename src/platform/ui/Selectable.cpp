// Interactive control base: interactable through canvas groups, colour states, press/hover.
#include "platform/ui/Selectable.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace mischief {

// Tracks hover and press from pointer events and combines them with interactability into one
// state, which picks the tint. The handlers only set flags; refreshTint() works the state out
// afresh on each call, so a colour change shows at the next call and not at the event.
void Selectable::registerType(TypeRegistry& reg) {
    reg.type<Selectable>("Selectable")
        .field("interactable", &Selectable::interactable)
        .field("transition", &Selectable::transition)
        .field("colors", &Selectable::colors)
        .field("targetGraphic", &Selectable::targetGraphic);
}

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupStateOf(object()).interactable;
}

// The order sets the priority: a control both hovered and pressed reports Pressed, and a
// non-interactable one reports Disabled whatever its flags say.
SelectionState Selectable::state() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::resolvedTargetGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return object().getComponent<Graphic>();
}

void Selectable::refreshTint() {
    Graphic* g = resolvedTargetGraphic();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        // White replaces a state colour left over from when the transition was ColorTint.
        g->setTint({1, 1, 1, 1});
        return;
    }
    Color c = colors.normalColor;
    switch (state()) {
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Normal:
            break;
    }
    float m = colors.colorMultiplier;
    // Clamped after multiplying, since the multiplier may push a channel past 1: 0.8 * 1.5 becomes
    // 1, not 1.2. Alpha is scaled as well.
    g->setTint({glm::clamp(c.r * m, 0.f, 1.f), glm::clamp(c.g * m, 0.f, 1.f), glm::clamp(c.b * m, 0.f, 1.f),
                glm::clamp(c.a * m, 0.f, 1.f)});
}

uint32_t Selectable::pointerEvents() const {
    return kPointerDown | kPointerUp | kPointerEnter | kPointerExit;
}

void Selectable::onPointerDown(const PointerEvent&) {
    if (isInteractable()) pressed_ = true;
}

void Selectable::onPointerUp(const PointerEvent&) {
    // Cleared without asking isInteractable(), so a control switched off in mid-press does not
    // stay pressed.
    pressed_ = false;
}

void Selectable::onPointerEnter(const PointerEvent&) {
    // Recorded even while not interactable, so the highlight appears as soon as the control is
    // enabled under the pointer.
    hovered_ = true;
}

void Selectable::onPointerExit(const PointerEvent&) {
    hovered_ = false;
}

// Without this, a control disabled under the pointer could come back still pressed or highlighted.
void Selectable::onDisable() {
    pressed_ = false;
    hovered_ = false;
}

}  // namespace mischief
