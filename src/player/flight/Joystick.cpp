// Knob offsets to axes and helicopter flags; throttle shortcuts.
#include "player/flight/Joystick.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFrame.h"
#include "player/flight/HelicopterController.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {

HelicopterController* Joystick::helicopter() {
    if (!hcc) hcc = engine().findObjectOfType<HelicopterController>(true);
    return hcc.get();
}

// Without a helicopter the request is dropped, not kept for one that appears later.
void Joystick::setSpeed(int speed) {
    if (HelicopterController* h = helicopter()) h->Speed = speed;
}

void Joystick::ButtonRealDownClick() { setSpeed(-1); }
void Joystick::ButtonRealDownLiftClick() { setSpeed(0); }
void Joystick::speedupPointer() { setSpeed(0); }
void Joystick::speeddownPointer() { setSpeed(1); }

void Joystick::start() {
    if (RectTransform* r = object().getComponent<RectTransform>()) {
        // The rest position must be read before the knob first moves. Until hasStart_ is set,
        // drags are ignored and the knob is not placed.
        startPos_ = r->anchoredPosition;
        hasStart_ = true;
    }
    helicopter();
    if (!tpc) tpc = engine().findObjectOfType<ThirdPersonCharacter>(true);
}

void Joystick::onEnable() {
    Input& in = input();
    // An axis that already exists under this name is reused instead of being registered twice.
    if (useX() && !in.hasVirtualAxis(horizontalAxisName)) in.registerVirtualAxis(horizontalAxisName);
    if (useY() && !in.hasVirtualAxis(verticalAxisName)) in.registerVirtualAxis(verticalAxisName);
}

void Joystick::onDisable() {
    // release() writes zero to the virtual axes, so it has to run before they are unregistered. It
    // also drops the flight flags the knob was holding.
    if (dragging_ || keyboardHeld_) release();
    Input& in = input();
    if (useX()) in.unregisterVirtualAxis(horizontalAxisName);
    if (useY()) in.unregisterVirtualAxis(verticalAxisName);
}

void Joystick::applyOffset(Vec2 offset, bool publishAxes) {
    const float range = static_cast<float>(MovementRange);
    // Whole pixels, within the range.
    const int dx = useX() ? static_cast<int>(std::clamp(std::trunc(offset.x), -range, range)) : 0;
    // Truncation makes a small dead zone: an offset of 0.9 becomes 0, while -250 is limited to
    // -100 with the default range.
    const int dy = useY() ? static_cast<int>(std::clamp(std::trunc(offset.y), -range, range)) : 0;
    if (HelicopterController* h = helicopter()) {
        // Setting one direction clears its opposite, so the two are not left held together. A zero
        // offset leaves both flags as they were.
        if (useX() && dx >= 1) {
            h->TurnRightPressed = true;
            h->TurnLeftPressed = false;
        } else if (useX() && dx < 0) {
            h->TurnLeftPressed = true;
            h->TurnRightPressed = false;
        }
        if (useY() && dy >= 1) {
            h->isForwardPressed = true;
            h->isReversePressed = false;
            // Steering forward or back also puts the throttle on hold, ending a climb or descent
            // in progress.
            h->Speed = 0;
        } else if (useY() && dy < 0) {
            h->isReversePressed = true;
            h->isForwardPressed = false;
            h->Speed = 0;
        }
    }
    if (RectTransform* r = object().getComponent<RectTransform>(); r && hasStart_)
        r->anchoredPosition = startPos_ + Vec2{dx, dy};
    // The axes come from the whole-pixel offset, so 50 of 100 pixels gives 0.5. They are stored
    // before the early return below, which keeps horizontalValue() and verticalValue() current for
    // key input too.
    axes_ = range > 0 ? Vec2{dx / range, dy / range} : Vec2{0, 0};
    if (!publishAxes) return;
    Input& in = input();
    if (useX()) in.setVirtualAxis(horizontalAxisName, axes_.x);
    if (useY()) in.setVirtualAxis(verticalAxisName, axes_.y);
}

void Joystick::release() {
    dragging_ = keyboardHeld_ = false;
    // Forgetting the last keys lets a key still held when the finger lifts count as a change, so
    // the next update() applies it again.
    lastKeys_ = {0, 0};
    if (RectTransform* r = object().getComponent<RectTransform>(); r && hasStart_) r->anchoredPosition = startPos_;
    axes_ = {0, 0};
    Input& in = input();
    if (useX()) in.setVirtualAxis(horizontalAxisName, 0);
    if (useY()) in.setVirtualAxis(verticalAxisName, 0);
    if (HelicopterController* h = helicopter())
        h->TurnRightPressed = h->TurnLeftPressed = h->isForwardPressed = h->isReversePressed = false;
}

void Joystick::onPointerDown(const PointerEvent& e) {
    if (dragging_) return;  // one finger at a time
    dragging_ = true;
    // The finger takes over from the keys, and update() ignores them until it lifts.
    keyboardHeld_ = false;
    pointerId_ = e.pointerId;
    // A press is handled as a drag, so the knob jumps to the finger without waiting for movement.
    onDrag(e);
}

void Joystick::onDrag(const PointerEvent& e) {
    if (!dragging_ || e.pointerId != pointerId_ || !hasStart_) return;
    UiFrame f;
    if (!computeUiFrame(object(), f)) return;
    RectTransform* r = object().getComponent<RectTransform>();
    // The knob's rest centre on screen, from where it is drawn now.
    const Vec2 centre = f.toScreen.apply(f.rect.center());
    // The knob's own displacement is taken out, otherwise each move would shift the point the next
    // one is measured from. At scale 2, a knob drawn 30 canvas pixels right at screen x 260 rests
    // at 200, so a finger at 300 gives an offset of 50.
    const Vec2 rest = centre - (r->anchoredPosition - startPos_) * f.scale;
    applyOffset((e.position - rest) / (f.scale > 0 ? f.scale : 1.f), true);
}

void Joystick::onPointerUp(const PointerEvent& e) {
    if (dragging_ && e.pointerId == pointerId_) release();
}

Vec2 Joystick::keyboardValue() const {
    return input().stickStandIn(horizontalAxisName, verticalAxisName);
}

void Joystick::update() {
    if (!tpc) tpc = engine().findObjectOfType<ThirdPersonCharacter>(true);
    if (dragging_) return;
    // Keys and scripts hold the knob as a finger would; the input layer already feeds them into
    // the named axes, so only the knob and the flight flags follow here.
    // Like a finger that stops moving, a held key acts when it changes, not every frame (a
    // throttle button still works while a direction is held).
    const Vec2 v = keyboardValue();
    // Repeating an unchanged deflection would reset Speed every frame through applyOffset().
    if (v == lastKeys_) return;
    lastKeys_ = v;
    if (v != Vec2{0, 0}) {
        keyboardHeld_ = true;
        // A deflection of (0, 1) becomes 100 pixels up with the default range, which sets the
        // forward flag.
        applyOffset(v * static_cast<float>(MovementRange), false);
    } else if (keyboardHeld_) {
        // Reached when the keys return to zero after having moved the knob.
        release();
    }
}

void Joystick::registerType(TypeRegistry& reg) {
    reg.type<Joystick>("Joystick")
        .field("hcc", &Joystick::hcc)
        .field("tpc", &Joystick::tpc)
        .field("MovementRange", &Joystick::MovementRange)
        .field("axesToUse", &Joystick::axesToUse)
        .field("horizontalAxisName", &Joystick::horizontalAxisName)
        .field("verticalAxisName", &Joystick::verticalAxisName)
        .method("ButtonRealDownClick", &Joystick::ButtonRealDownClick)
        .method("ButtonRealDownLiftClick", &Joystick::ButtonRealDownLiftClick)
        .method("speedupPointer", &Joystick::speedupPointer)
        .method("speeddownPointer", &Joystick::speeddownPointer)
        .validate([](const Joystick& j) -> std::string {
            // A negative range would hand std::clamp a lower bound above its upper one, and zero
            // would pin the knob at rest.
            return j.MovementRange > 0 ? "" : "MovementRange must be positive";
        });
}

}  // namespace mischief
