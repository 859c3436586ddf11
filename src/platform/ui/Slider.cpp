// Slider: value from the pointer's place along the fill area; fill and handle follow the value.
#include "platform/ui/Slider.h"

#include <cmath>

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFrame.h"

namespace mischief {

// Maps a pointer's place along the slider to a value between two limits and draws that value
// through the anchors of the fill and handle. Presses and drags go through setFromPointer() and
// setNormalizedValue() to setValue(), the one path that notifies listeners. Each way of storing a
// value applies clampValue() and then refreshVisuals(), so the rectangles follow what was stored.
void Slider::registerType(TypeRegistry& reg) {
    reg.type<Slider>("Slider")
        .base<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("setValue", &Slider::setValue)
        .validate([](const Slider& s) -> std::string {
            return s.maxValue < s.minValue ? "maxValue must not be below minValue" : "";
        });
}

float Slider::clampValue(float v) const {
    // Sorted first because glm::clamp needs its lower bound not above the upper one, and the
    // limits may be set the wrong way round.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = glm::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    // Compared after clamping and rounding, so a drag that rounds to the same whole number
    // notifies nobody.
    if (v == value_) return;
    value_ = v;
    refreshVisuals();
    onValueChanged.invoke();
    valueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    refreshVisuals();
}

float Slider::normalizedValue() const {
    // Limits 10 and 30 with value 15 give 0.25. Equal limits give 0 instead of dividing by zero.
    return maxValue == minValue ? 0 : glm::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) {
    // With limits 0 and 10, 0.33 asks for 3.3, which setValue() stores as 3 when wholeNumbers is
    // on.
    setValue(minValue + (maxValue - minValue) * glm::clamp(t, 0.f, 1.f));
}

void Slider::refreshVisuals() {
    const int a = axisOf(direction);
    const bool rev = reversed(direction);
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        // The fill grows from the edge where the value is lowest: at 0.25 it spans 0 to 0.25, or
        // 0.75 to 1 when reversed.
        f->anchorMin[a] = rev ? 1 - t : 0;
        f->anchorMax[a] = rev ? 1 : t;
    }
    // Equal anchors pin the handle to one point on the axis, so the anchors add no length to it.
    if (RectTransform* h = handleRect.get()) h->anchorMin[a] = h->anchorMax[a] = rev ? 1 - t : t;
}

void Slider::setFromPointer(const PointerEvent& e) {
    // Measures against the handle's parent, else the fill's parent, else the slider itself.
    // Anchors are fractions of the parent, so the handle lands where the pointer is.
    const SceneObject* area = &object();
    if (RectTransform* h = handleRect.get(); h && h->transform().parent())
        area = &h->transform().parent()->object();
    else if (RectTransform* f = fillRect.get(); f && f->transform().parent())
        area = &f->transform().parent()->object();
    float t;
    if (!fractionAlong(*area, axisOf(direction), e.position, t)) return;
    setNormalizedValue(reversed(direction) ? 1 - t : t);
}

uint32_t Slider::pointerEvents() const {
    return Selectable::pointerEvents() | kPointerBeginDrag | kPointerDrag | kPointerNoDragThreshold;
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    // Runs even when the press lands on the handle: no grab offset is kept, so the value jumps to
    // the pointer.
    if (isInteractable()) setFromPointer(e);
}

void Slider::onDrag(const PointerEvent& e) {
    if (isInteractable()) setFromPointer(e);
}

void Slider::applyFields() {
    // Brings a value written straight into the field within the current limits, without notifying.
    value_ = clampValue(value_);
    refreshVisuals();
}

void Slider::onEnable() {
    refreshVisuals();
}

}  // namespace mischief
