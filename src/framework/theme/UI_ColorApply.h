// Paints its own control with the stored theme, every frame: a button gets its colour states, or
// else an image its colour; a text gets its colour. `Type` picks the main or secondary colours;
// `Inverted` paints images and texts with the inverse colour (buttons ignore it). The sixteen theme
// keys are read again only in a frame after the preferences store changed.
#pragma once

#include <cstdint>
#include <string>

#include "core/Component.h"
#include "core/Math.h"
#include "framework/theme/ContentType.h"
#include "framework/theme/UI_ColorBlock.h"
#include "platform/ui/UiFactory.h"

namespace mischief {

class TypeRegistry;

class UI_ColorApply : public Component {
  public:
    ContentType Type = ContentType::Main;
    bool Inverted = false;
    // The theme as last read.
    Color MainColor{0, 0, 0, 0};
    Color SecondaryColor{0, 0, 0, 0};
    Color TextColor{0, 0, 0, 0};
    Color SecondaryTextColor{0, 0, 0, 0};

    void update() override;

    Color GetColorWithPrefix(const std::string& str) const;
    static Color Inverse(Color C);
    void SetButtonColor();
    void SetImageColor();
    void SetTextColor();

    // Themes a piece of UI built in code for its role (the factory's themer): adds the applier with
    // the role's type and paints it at once, so it never shows a frame in the wrong colours.
    static void themeBuiltInCode(SceneObject& object, ui::Role role);

    static void registerType(TypeRegistry& reg);

  private:
    void readTheme();

    UI_ColorBlock theme_;      // the four colours as read from the store
    uint64_t readSerial_ = 0;  // the store's change serial when they were read (0: never)
};

}  // namespace mischief
