// The hero's on-screen movement knob. Dragging it feeds the input layer's virtual axes
// "Horizontal" and "Vertical" (what the walking hero reads) and holds the helicopter's turn and
// forward / reverse flags (what the flight model reads). It also carries the throttle operations
// the speed buttons reach through `speedhandler`.
//
// While no finger holds it, W/A/S/D, the arrow keys and scripted axes move it the same way, so
// flight plays from a keyboard and from scenario scripts too (the keys already feed the axes).
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/TouchJoystick.h"

namespace mischief {

class HelicopterController;
class RectTransform;
class ThirdPersonCharacter;
class TypeRegistry;

class Joystick : public Component, public PointerHandler {
  public:
    Ref<HelicopterController> hcc;   // the scene's, found before the first frame
    Ref<ThirdPersonCharacter> tpc;   // the scene's, found before the first frame and while missing
    int MovementRange = 100;         // knob travel, canvas pixels
    JoystickAxes axesToUse = JoystickAxes::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    // Throttle operations (each sets the scene helicopter's Speed).
    void ButtonRealDownClick();      // -1: lower
    void ButtonRealDownLiftClick();  // 0: hold
    void speedupPointer();           // 0: hold
    void speeddownPointer();         // 1: raise

    Vec2 startPosition() const { return startPos_; }
    float horizontalValue() const { return axes_.x; }
    float verticalValue() const { return axes_.y; }
    bool isDragging() const { return dragging_; }

    uint32_t pointerEvents() const override { return kPointerFingerControl; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    bool useX() const { return axesToUse != JoystickAxes::OnlyVertical; }
    bool useY() const { return axesToUse != JoystickAxes::OnlyHorizontal; }
    HelicopterController* helicopter();
    void setSpeed(int speed);
    // Places the knob at start + offset (canvas pixels), sets the flight flags and, for a finger,
    // the virtual axes.
    void applyOffset(Vec2 offset, bool publishAxes);
    void release();
    Vec2 keyboardValue() const;

    Vec2 startPos_{0, 0};  // the knob's anchored position at rest
    bool hasStart_ = false;
    Vec2 axes_{0, 0};
    bool dragging_ = false;
    bool keyboardHeld_ = false;
    Vec2 lastKeys_{0, 0};  // the keyboard deflection last applied
    int pointerId_ = 0;
};

}  // namespace mischief
