// A scroll position 0..1 with a handle whose length is `size` (0..1) of the bar.
//
// Dragging the handle or pressing the bar moves it, in `numberOfSteps` steps when that is above 1.
// Every change runs `onValueChanged` and the `valueChanged` listeners. A scroll view bound to the
// bar follows its value.
#pragma once

#include "core/ActionList.h"
#include "core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SliderDirection.h"
#include "platform/ui/UiEvent.h"

namespace mischief {

class RectTransform;
class TypeRegistry;

class Scrollbar : public Selectable {
  public:
    static void registerType(TypeRegistry& reg);

    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float size = 0.2f;
    int numberOfSteps = 0;
    ActionList onValueChanged;
    UiEvent<float> valueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    void refreshVisuals();

    uint32_t pointerEvents() const override;
    void onPointerDown(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void applyFields() override;
    void onEnable() override;

  private:
    float stepped(float v) const;
    float value_ = 0;
    float dragOffset_ = 0;  // where on the handle the drag grabbed it, in bar fractions
};

}  // namespace mischief
