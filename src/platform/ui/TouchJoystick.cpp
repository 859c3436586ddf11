// Movement stick: knob offset within the range gives the axes; keys stand in while it is idle.
#include "platform/ui/TouchJoystick.h"

#include <algorithm>

#include "core/Input.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFrame.h"

namespace mischief {

void TouchJoystick::registerType(TypeRegistry& reg) {
    reg.type<TouchJoystick>("TouchJoystick")
        .field("movementRange", &TouchJoystick::movementRange)
        .field("axesToUse", &TouchJoystick::axesToUse)
        .field("horizontalAxisName", &TouchJoystick::horizontalAxisName)
        .field("verticalAxisName", &TouchJoystick::verticalAxisName)
        .field("knob", &TouchJoystick::knob)
        .field("keyboardInput", &TouchJoystick::keyboardInput)
        .validate([](const TouchJoystick& j) -> std::string {
            return j.movementRange > 0 ? "" : "movementRange must be positive";
        });
}

RectTransform* TouchJoystick::knobRect() const {
    if (RectTransform* k = knob.get()) return k;
    return object().getComponent<RectTransform>();
}

bool TouchJoystick::ensureRest() {
    RectTransform* k = knobRect();
    if (!k) return false;
    if (restOf_.get() != k) {
        restPosition_ = k->anchoredPosition;
        restOf_ = k;
    }
    return true;
}

Vec2 TouchJoystick::keyboardValue() const {
    // A scenario script holding the axes moves the stick as a finger would.
    return input().stickStandIn(horizontalAxisName, verticalAxisName, keyboardInput);
}

// A hidden stick steers nothing, whether by touch or by the keys that stand in for it.
float TouchJoystick::horizontal() const {
    if (axesToUse == JoystickAxes::OnlyVertical || !isActiveAndEnabled()) return 0;
    return dragging_ ? touchValue_.x : keyboardValue().x;
}

float TouchJoystick::vertical() const {
    if (axesToUse == JoystickAxes::OnlyHorizontal || !isActiveAndEnabled()) return 0;
    return dragging_ ? touchValue_.y : keyboardValue().y;
}

float TouchJoystick::getAxis(std::string_view name) const {
    if (name == horizontalAxisName || name == "Horizontal") return horizontal();
    if (name == verticalAxisName || name == "Vertical") return vertical();
    return 0;
}

void TouchJoystick::publish() {
    Input& in = input();
    if (axesToUse != JoystickAxes::OnlyVertical) in.setVirtualAxis(horizontalAxisName, touchValue_.x);
    if (axesToUse != JoystickAxes::OnlyHorizontal) in.setVirtualAxis(verticalAxisName, touchValue_.y);
}

void TouchJoystick::follow(Vec2 screen) {
    RectTransform* k = ensureRest() ? knobRect() : nullptr;
    Vec2 offsetUnits{0, 0};
    if (k) {
        UiFrame f;
        if (!computeUiFrame(k->object(), f)) return;
        // Where the knob's centre sits at rest, in screen pixels.
        Vec2 centre = f.toScreen.apply(f.rect.center());
        Vec2 rest = centre - (k->anchoredPosition - restPosition_) * f.scale;
        offsetUnits = (screen - rest) / (f.scale > 0 ? f.scale : 1);
    }
    if (axesToUse == JoystickAxes::OnlyHorizontal) offsetUnits.y = 0;
    if (axesToUse == JoystickAxes::OnlyVertical) offsetUnits.x = 0;
    float len = glm::length(offsetUnits);
    if (len > movementRange && len > 0) offsetUnits *= movementRange / len;
    if (k) k->anchoredPosition = restPosition_ + offsetUnits;
    touchValue_ = glm::clamp(offsetUnits / movementRange, Vec2{-1, -1}, Vec2{1, 1});
    publish();
}

void TouchJoystick::release() {
    dragging_ = false;
    touchValue_ = {0, 0};
    if (RectTransform* k = knobRect(); k && restOf_.get() == k) k->anchoredPosition = restPosition_;
    publish();
}

void TouchJoystick::onPointerDown(const PointerEvent& e) {
    if (dragging_) return;  // one finger at a time
    dragging_ = true;
    pointerId_ = e.pointerId;
    follow(e.position);
}

void TouchJoystick::onDrag(const PointerEvent& e) {
    if (dragging_ && e.pointerId == pointerId_) follow(e.position);
}

void TouchJoystick::onPointerUp(const PointerEvent& e) {
    if (dragging_ && e.pointerId == pointerId_) release();
}

void TouchJoystick::onEnable() {
    ensureRest();
    Input& in = input();
    if (axesToUse != JoystickAxes::OnlyVertical) in.registerVirtualAxis(horizontalAxisName);
    if (axesToUse != JoystickAxes::OnlyHorizontal) in.registerVirtualAxis(verticalAxisName);
    touchValue_ = {0, 0};
    publish();
}

void TouchJoystick::onDisable() {
    release();
    Input& in = input();
    if (axesToUse != JoystickAxes::OnlyVertical) in.unregisterVirtualAxis(horizontalAxisName);
    if (axesToUse != JoystickAxes::OnlyHorizontal) in.unregisterVirtualAxis(verticalAxisName);
}

void TouchJoystick::lateUpdate() {
    if (dragging_ || !ensureRest()) return;
    RectTransform* k = knobRect();
    // Show the keyboard's deflection on the knob.
    Vec2 v{horizontal(), vertical()};
    float len = glm::length(v);
    if (len > 1) v /= len;
    k->anchoredPosition = restPosition_ + v * movementRange;
}

}  // namespace mischief
