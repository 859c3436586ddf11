// Swipe area: this frame's finger movement, scaled to -1..1.
#include "platform/ui/TouchPad.h"

#include "core/Input.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"

namespace mischief {

void TouchPad::registerType(TypeRegistry& reg) {
    reg.type<TouchPad>("TouchPad")
        .field("horizontalAxisName", &TouchPad::horizontalAxisName)
        .field("verticalAxisName", &TouchPad::verticalAxisName)
        .field("sensitivity", &TouchPad::sensitivity)
        .field("pixelsForFullSwing", &TouchPad::pixelsForFullSwing)
        .field("feedVirtualAxes", &TouchPad::feedVirtualAxes)
        .validate([](const TouchPad& p) -> std::string {
            return p.pixelsForFullSwing > 0 ? "" : "pixelsForFullSwing must be positive";
        });
}

Vec2 TouchPad::current() const {
    if (frame_ != time().frameCount()) return {0, 0};
    return glm::clamp(pending_ / pixelsForFullSwing * sensitivity, Vec2{-1, -1}, Vec2{1, 1});
}

float TouchPad::horizontal() const {
    return current().x;
}
float TouchPad::vertical() const {
    return current().y;
}

float TouchPad::getAxis(std::string_view name) const {
    if (name == horizontalAxisName || name == "Horizontal") return horizontal();
    if (name == verticalAxisName || name == "Vertical") return vertical();
    return 0;
}

void TouchPad::onPointerDown(const PointerEvent& e) {
    if (touched_) return;
    touched_ = true;
    pointerId_ = e.pointerId;
}

void TouchPad::onDrag(const PointerEvent& e) {
    if (!touched_ || e.pointerId != pointerId_) return;
    long now = time().frameCount();
    if (frame_ != now) {
        pending_ = {0, 0};
        frame_ = now;
    }
    pending_ += e.delta;
    if (feedVirtualAxes) {
        Vec2 v = current();
        input().setVirtualAxis(horizontalAxisName, v.x);
        input().setVirtualAxis(verticalAxisName, v.y);
    }
}

void TouchPad::onPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointerId_) touched_ = false;
}

void TouchPad::onEnable() {
    if (feedVirtualAxes) {
        input().registerVirtualAxis(horizontalAxisName);
        input().registerVirtualAxis(verticalAxisName);
    }
}

void TouchPad::onDisable() {
    touched_ = false;
    frame_ = -1;
    if (feedVirtualAxes) {
        input().unregisterVirtualAxis(horizontalAxisName);
        input().unregisterVirtualAxis(verticalAxisName);
    }
}

void TouchPad::lateUpdate() {
    if (!feedVirtualAxes) return;
    input().setVirtualAxis(horizontalAxisName, 0);
    input().setVirtualAxis(verticalAxisName, 0);
}

}  // namespace mischief
