// The theme choice in the settings: picks one of the palette's themes for a UI_ColorSelector,
// remembers it by name under "UITheme" and marks the chosen swatch. Swatch i shows theme i's main
// colour; its first child (a check mark) shows on the chosen one.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Image;
class Text;
class TypeRegistry;
class UI_ColorSelector;

class UI_ThemePicker : public Component {
  public:
    Ref<UI_ColorSelector> Selector;
    std::vector<Ref<Image>> Swatches;  // swatch i is theme i
    Ref<Text> NameLabel;               // optional: the chosen theme's name

    void start() override;

    void SelectTheme(int index);
    void NextTheme();
    // The theme in use: the stored one, or the palette's default.
    int CurrentTheme() const { return current_; }

    static void registerType(TypeRegistry& reg);

  private:
    void refresh();
    int current_ = 0;
};

}  // namespace mischief
