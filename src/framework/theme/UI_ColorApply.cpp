// Themed control.
#include "framework/theme/UI_ColorApply.h"

#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "framework/theme/ThemeKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mischief {

// Moves the stored theme onto the control in two steps each frame: readTheme refreshes a private
// copy when the store's change serial has moved, then update copies it to the public fields and
// calls the setters for the components found. The setters work from those public fields and
// `Type`, so they paint whatever the fields hold when called. UI built in code enters through
// themeBuiltInCode, which runs the same update at once.
void UI_ColorApply::registerType(TypeRegistry& reg) {
    reg.type<UI_ColorApply>("UI_ColorApply")
        .field("Type", &UI_ColorApply::Type)
        .field("Inverted", &UI_ColorApply::Inverted)
        .field("MainColor", &UI_ColorApply::MainColor)
        .field("SecondaryColor", &UI_ColorApply::SecondaryColor)
        .field("TextColor", &UI_ColorApply::TextColor)
        .field("SecondaryTextColor", &UI_ColorApply::SecondaryTextColor)
        .method("SetButtonColor", &UI_ColorApply::SetButtonColor)
        .method("SetImageColor", &UI_ColorApply::SetImageColor)
        .method("SetTextColor", &UI_ColorApply::SetTextColor);
}

void UI_ColorApply::themeBuiltInCode(SceneObject& object, ui::Role role) {
    // Fixed objects keep their own colours and get no applier.
    if (role == ui::Role::Fixed) return;
    auto* apply = object.getComponent<UI_ColorApply>();
    // An existing applier is reused, so theming an object twice does not add a second one.
    if (!apply) apply = object.addComponent<UI_ColorApply>();
    // MainButton and Text map to the main colours, every other remaining role to the secondary
    // ones.
    apply->Type = role == ui::Role::MainButton || role == ui::Role::Text ? ContentType::Main : ContentType::Secondary;
    apply->update();
}

void UI_ColorApply::readTheme() {
    const Preferences& p = prefs();
    if (p.changeSerial() == readSerial_) return;
    theme_.MainColor = ThemeKeys::read(p, PrefKeys::MainColor);
    theme_.SecondaryColor = ThemeKeys::read(p, PrefKeys::SecondaryColor);
    theme_.TextColor = ThemeKeys::read(p, PrefKeys::TextColor);
    theme_.SecondaryTextColor = ThemeKeys::read(p, PrefKeys::SecondaryTextColor);
    // Recorded after the four reads, so later frames return early until the store changes again.
    readSerial_ = p.changeSerial();
}

void UI_ColorApply::update() {
    readTheme();
    // Set every frame, as a fresh read would: the fields and the control may have been written
    // by someone else since.
    MainColor = theme_.MainColor;
    SecondaryColor = theme_.SecondaryColor;
    TextColor = theme_.TextColor;
    SecondaryTextColor = theme_.SecondaryTextColor;
    // The button is tested first, so an object with both a button and an image gets only the
    // button states; text is checked separately and painted in either case.
    if (object().getComponent<Button>())
        SetButtonColor();
    else if (object().getComponent<Image>())
        SetImageColor();
    if (object().getComponent<Text>()) SetTextColor();
}

Color UI_ColorApply::GetColorWithPrefix(const std::string& str) const {
    // Goes straight to the store, bypassing the copy that readTheme keeps.
    return ThemeKeys::read(prefs(), str);
}

Color UI_ColorApply::Inverse(Color C) {
    // Alpha is kept, so transparency survives: (0.2, 0.5, 1, 0.8) becomes (0.8, 0.5, 0, 0.8).
    return Color{1 - C.r, 1 - C.g, 1 - C.b, C.a};
}

void UI_ColorApply::SetButtonColor() {
    Button* button = object().getComponent<Button>();
    if (!button) return;
    const bool main = Type == ContentType::Main;
    // Starting from the button's current block preserves the settings not assigned here.
    ColorBlock colors = button->colors;
    colors.normalColor = colors.highlightedColor = main ? MainColor : SecondaryColor;
    // The pressed state takes the opposite colour, which makes a press visible whenever the two
    // theme colours differ.
    colors.pressedColor = main ? SecondaryColor : MainColor;
    button->colors = colors;
}

void UI_ColorApply::SetImageColor() {
    Image* image = object().getComponent<Image>();
    if (!image) return;
    const Color c = Type == ContentType::Main ? MainColor : SecondaryColor;
    image->color = Inverted ? Inverse(c) : c;
}

void UI_ColorApply::SetTextColor() {
    Text* text = object().getComponent<Text>();
    if (!text) return;
    const Color c = Type == ContentType::Main ? TextColor : SecondaryTextColor;
    text->color = Inverted ? Inverse(c) : c;
}

}  // namespace mischief
