// Base of the interactive controls (button, toggle, slider, scroll bar, drop-down, input field):
// the interactable flag, the colour states it tints its target graphic with, and the pointer
// bookkeeping (hovered, pressed).
//
// A control is interactable only when its own flag and every canvas group above it allow it; a
// non-interactable control still catches the touch (nothing behind it reacts) but does nothing.
#pragma once

#include "core/Component.h"
#include "core/Object.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/PointerHandler.h"

namespace mischief {

class Graphic;
class TypeRegistry;

enum class Transition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component, public PointerHandler {
  public:
    static void registerType(TypeRegistry& reg);

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Empty: the graphic on the control's own object.
    Ref<Graphic> targetGraphic;

    bool isInteractable() const;
    SelectionState state() const;
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    Graphic* resolvedTargetGraphic() const;
    // Applies the state's tint to the target graphic (the UI service does this every frame).
    void refreshTint();

    uint32_t pointerEvents() const override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onDisable() override;

  protected:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace mischief
