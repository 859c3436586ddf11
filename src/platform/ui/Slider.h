// A value between `minValue` and `maxValue` (whole numbers optionally) that a press or drag sets
// from the pointer's place along the slider. `fillRect` is stretched to the value and `handleRect`
// placed at it. Every change of the value runs `onValueChanged` and the `valueChanged` listeners.
#pragma once

#include "core/ActionList.h"
#include "core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SliderDirection.h"
#include "platform/ui/UiEvent.h"

namespace mischief {

class RectTransform;
class TypeRegistry;

class Slider : public Selectable {
  public:
    static void registerType(TypeRegistry& reg);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ActionList onValueChanged;
    UiEvent<float> valueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); notifies when the value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    // Places the fill and handle rectangles for the current value.
    void refreshVisuals();

    uint32_t pointerEvents() const override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void applyFields() override;
    void onEnable() override;

  private:
    void setFromPointer(const PointerEvent& e);
    float clampValue(float v) const;
    float value_ = 0;
};

}  // namespace mischief
