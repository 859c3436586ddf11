// Scroll bar: handle placement from value and size; press jumps, drag follows the grab point.
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFrame.h"

namespace mischief {

// Keeps a value in 0..1 and shows it by setting the handle's anchors along the bar's axis. Pointer
// places become track fractions in trackPosition(), and press and drag turn those into a value
// through setValue(), which notifies only on a change. onPointerDown() stores in dragOffset_ the
// grab point that onDrag() subtracts, so a drag builds on the press before it.
void Scrollbar::registerType(TypeRegistry& reg) {
    reg.type<Scrollbar>("Scrollbar")
        .base<Selectable>()
        .field("handleRect", &Scrollbar::handleRect)
        .field("direction", &Scrollbar::direction)
        .field("value", &Scrollbar::value_)
        .field("size", &Scrollbar::size)
        .field("numberOfSteps", &Scrollbar::numberOfSteps)
        .field("onValueChanged", &Scrollbar::onValueChanged)
        .method("setValue", &Scrollbar::setValue);
}

namespace {
// Pointer position along the bar's track, 0..1 in the bar's forward direction.
bool trackPosition(const Scrollbar& bar, Vec2 screen, float& out) {
    // The handle's anchors are fractions of its parent, so the parent is the track to measure
    // against; without one the bar's own rectangle serves.
    const SceneObject* area = &bar.object();
    if (RectTransform* h = bar.handleRect.get(); h && h->transform().parent())
        area = &h->transform().parent()->object();
    float t;
    if (!fractionAlong(*area, axisOf(bar.direction), screen, t)) return false;
    out = reversed(bar.direction) ? 1 - t : t;
    return true;
}
}  // namespace

float Scrollbar::stepped(float v) const {
    v = glm::clamp(v, 0.f, 1.f);
    // With 5 steps the values are multiples of 0.25: 0.6 * 4 = 2.4 rounds to 2, giving 0.5.
    // Requiring more than 1 also keeps the divisor above zero.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    return v;
}

void Scrollbar::setValue(float v) {
    v = stepped(v);
    // Compared after stepping, so a drag that stays within one step notifies nobody.
    if (v == value_) return;
    value_ = v;
    refreshVisuals();
    onValueChanged.invoke();
    valueChanged.invoke(value_);
}

void Scrollbar::setValueWithoutNotify(float v) {
    value_ = stepped(v);
    refreshVisuals();
}

void Scrollbar::refreshVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    const int a = axisOf(direction);
    const float s = glm::clamp(size, 0.f, 1.f);
    // The handle's start travels only 1 - s: size 0.2 and value 0.5 give 0.4, so the handle spans
    // 0.4 to 0.6.
    float start = value_ * (1 - s);
    // Mirrors the handle on the track: size 0.2 and value 0.25 move the start from 0.2 to 0.6.
    if (reversed(direction)) start = 1 - s - start;
    h->anchorMin[a] = start;
    h->anchorMax[a] = start + s;
}

uint32_t Scrollbar::pointerEvents() const {
    return Selectable::pointerEvents() | kPointerBeginDrag | kPointerDrag | kPointerNoDragThreshold;
}

void Scrollbar::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (!isInteractable()) return;
    float t;
    if (!trackPosition(*this, e.position, t)) return;
    const float s = glm::clamp(size, 0.f, 1.f);
    float start = value_ * (1 - s);
    if (t < start || t > start + s) {
        // A press beside the handle moves the handle's middle there.
        setValue(s < 1 ? (t - s * 0.5f) / (1 - s) : 0);
        // Recomputed because setValue() clamps and steps. With size 0.2, a press at 0.95 asks for
        // 1.0625, gets 1, and the handle starts at 0.8, leaving an offset of 0.15.
        start = value_ * (1 - s);
    }
    dragOffset_ = t - start;
}

void Scrollbar::onBeginDrag(const PointerEvent&) {}

void Scrollbar::onDrag(const PointerEvent& e) {
    if (!isInteractable()) return;
    float t;
    if (!trackPosition(*this, e.position, t)) return;
    const float s = glm::clamp(size, 0.f, 1.f);
    // A full-length handle has no travel, and 1 - s would be a zero divisor.
    if (s < 1) setValue((t - dragOffset_) / (1 - s));
}

void Scrollbar::applyFields() {
    // The registered field is value_ itself, so a value written through it has not passed
    // stepped(). No listener runs here.
    value_ = stepped(value_);
    refreshVisuals();
}

void Scrollbar::onEnable() {
    refreshVisuals();
}

}  // namespace mischief
