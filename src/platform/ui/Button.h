// A push button: a click (press and release over it) while interactable runs `onClick` (the
// scene's action list) and then the C++ listeners of `clicked`.
#pragma once

#include "core/ActionList.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace mischief {

class TypeRegistry;

class Button : public Selectable {
  public:
    static void registerType(TypeRegistry& reg);

    ActionList onClick;
    UiEvent<> clicked;

    // Runs the click as if pressed, regardless of interactable (game code and scripts).
    void press();

    uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
    void onPointerClick(const PointerEvent& e) override;
};

}  // namespace mischief
