// An on/off switch: a click flips `isOn`; `graphic` (the check mark) shows exactly while it is on.
// Every change of the value runs `onValueChanged` and the `valueChanged` listeners. In a toggle
// group only one toggle is on at a time.
#pragma once

#include "core/ActionList.h"
#include "core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace mischief {

class Graphic;
class ToggleGroup;
class TypeRegistry;

class Toggle : public Selectable {
  public:
    static void registerType(TypeRegistry& reg);

    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    ActionList onValueChanged;
    UiEvent<bool> valueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
    void onPointerClick(const PointerEvent& e) override;
    void onEnable() override;
    void applyFields() override;

  private:
    void refreshGraphic();
    bool isOn_ = true;
};

}  // namespace mischief
