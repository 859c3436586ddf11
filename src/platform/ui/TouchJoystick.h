// On-screen movement stick: pressing its object grabs the knob, which follows the finger within
// `movementRange` (canvas units) of its rest place; its offset feeds the input layer's virtual axes.
//
// The axes (default "Horizontal" and "Vertical") are the knob's offset divided by the range, each
// -1..1. Releasing puts the knob back and the axes to 0. While the stick is not held, W/A/S/D and
// the arrow keys move it (and its knob) instead, so every level plays with a keyboard too; the input
// layer's own key mapping feeds the same named axes.
#pragma once

#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Object.h"
#include "platform/ui/PointerHandler.h"

namespace mischief {

class RectTransform;
class TypeRegistry;

enum class JoystickAxes { Both, OnlyHorizontal, OnlyVertical };

class TouchJoystick : public Component, public PointerHandler {
  public:
    static void registerType(TypeRegistry& reg);

    float movementRange = 100;
    JoystickAxes axesToUse = JoystickAxes::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    // The knob that moves; empty: this object's own rectangle.
    Ref<RectTransform> knob;
    bool keyboardInput = true;

    // This frame's deflection, -1..1 on each axis (touch while held, else keyboard).
    float horizontal() const;
    float vertical() const;
    Vec2 value() const { return {horizontal(), vertical()}; }
    // By axis name (the configured names, or "Horizontal"/"Vertical").
    float getAxis(std::string_view name) const;
    bool isDragging() const { return dragging_; }

    uint32_t pointerEvents() const override { return kPointerFingerControl; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

  private:
    void follow(Vec2 screen);
    void release();
    Vec2 keyboardValue() const;
    void publish();
    RectTransform* knobRect() const;
    // Takes the knob's rest place when the knob is first seen (or was swapped).
    bool ensureRest();

    Vec2 touchValue_{0, 0};
    Vec2 restPosition_{0, 0};  // knob's anchored position at rest
    Vec2 grabOffset_{0, 0};    // finger to knob centre at the press, canvas units
    Ref<RectTransform> restOf_;
    bool dragging_ = false;
    int pointerId_ = 0;
};

}  // namespace mischief
