// A drop-down list: shows the chosen option in `captionText`; a click opens a list of the options
// (built under the canvas, on top of everything), and a click on one chooses it. Every change of
// `value` runs `onValueChanged` and the `valueChanged` listeners.
#pragma once

#include <string>
#include <vector>

#include "core/ActionList.h"
#include "core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace mischief {

class SceneObject;
class Text;
class TypeRegistry;

class Dropdown : public Selectable {
  public:
    static void registerType(TypeRegistry& reg);

    std::vector<std::string> options;
    Ref<Text> captionText;
    // Height of one row of the open list, canvas units.
    float itemHeight = 40;
    ActionList onValueChanged;
    UiEvent<int> valueChanged;

    int value() const { return value_; }
    // Clamped to the options; notifies when it changed.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    void refreshShownValue();
    void show();
    void hide();
    bool isExpanded() const;
    // The open list's object, or nullptr (scenario scripts click its rows "Item 0", "Item 1", ...).
    SceneObject* list() const;

    uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kPointerClick; }
    void onPointerClick(const PointerEvent& e) override;
    void applyFields() override;
    void onEnable() override;
    void onDisable() override;

  private:
    int value_ = 0;
    Ref<SceneObject> list_;
};

}  // namespace mischief
