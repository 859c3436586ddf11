// On-screen swipe area: reports how far a finger held on it moved since the previous frame as the
// axes "Horizontal" and "Vertical", each -1..1.
//
// `pixelsForFullSwing` screen pixels of movement in one frame read as 1 (times `sensitivity`); it
// reads 0 while nothing drags on it. With `feedVirtualAxes` it also sets input-layer virtual axes of
// its axis names (off by default, since the movement stick owns "Horizontal" and "Vertical").
#pragma once

#include <string>
#include <string_view>

#include "core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace mischief {

class TypeRegistry;

class TouchPad : public Component, public PointerHandler {
  public:
    static void registerType(TypeRegistry& reg);

    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    float sensitivity = 1;
    float pixelsForFullSwing = 20;
    bool feedVirtualAxes = false;

    float horizontal() const;
    float vertical() const;
    float getAxis(std::string_view name) const;
    bool isTouched() const { return touched_; }

    uint32_t pointerEvents() const override { return kPointerFingerControl; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onEnable() override;
    void onDisable() override;
    // Clears the virtual axes it fed this frame.
    void lateUpdate() override;

  private:
    Vec2 current() const;
    Vec2 pending_{0, 0};  // movement gathered during this frame's input
    long frame_ = -1;     // frame the pending movement belongs to
    bool touched_ = false;
    int pointerId_ = 0;
};

}  // namespace mischief
