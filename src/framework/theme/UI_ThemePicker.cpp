// Theme choice by name.
#include "framework/theme/UI_ThemePicker.h"

#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "framework/theme/UI_ColorSelector.h"
#include "framework/theme/UI_Palette.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mischief {

void UI_ThemePicker::registerType(TypeRegistry& reg) {
    reg.type<UI_ThemePicker>("UI_ThemePicker")
        .field("Selector", &UI_ThemePicker::Selector)
        .field("Swatches", &UI_ThemePicker::Swatches)
        .field("NameLabel", &UI_ThemePicker::NameLabel)
        .method("SelectTheme", &UI_ThemePicker::SelectTheme)
        .method("NextTheme", &UI_ThemePicker::NextTheme);
}

void UI_ThemePicker::start() {
    const UI_Palette& palette = UI_Palette::get();
    // Taken without a range check; refresh() tests current_ again before it indexes the themes.
    current_ = palette.DefaultTheme;
    const std::string stored = prefs().getString(PrefKeys::UITheme);
    if (!stored.empty()) {
        const int found = palette.find(stored);
        // A stored name that is no longer in the palette is only passed over, not erased, so the
        // player's choice returns if a theme of that name does.
        if (found >= 0)
            current_ = found;
        else
            Log::warning("UI_ThemePicker: no theme \"" + stored +
                         "\" in the palette; using the default theme.");
    }
    refresh();
}

// An index outside the palette changes nothing: the current theme, the stored name and the display
// stay as they were.
void UI_ThemePicker::SelectTheme(int index) {
    const UI_Palette& palette = UI_Palette::get();
    if (index < 0 || index >= static_cast<int>(palette.Themes.size())) {
        Log::warning("UI_ThemePicker: no theme " + std::to_string(index));
        return;
    }
    current_ = index;
    // The name is stored rather than the index, so reordering the palette does not change the
    // player's choice; start() turns it back into an index with find().
    prefs().setString(PrefKeys::UITheme, palette.Themes[static_cast<size_t>(index)].Name);
    Log::info("Theme " + palette.Themes[static_cast<size_t>(index)].Name);
    refresh();
}

void UI_ThemePicker::NextTheme() {
    const int n = static_cast<int>(UI_Palette::get().Themes.size());
    // Wraps after the last theme: with 3 themes and current_ at 2, (2 + 1) % 3 gives 0. The test
    // on n also keeps the remainder from dividing by zero.
    if (n > 0) SelectTheme((current_ + 1) % n);
}

void UI_ThemePicker::refresh() {
    const UI_Palette& palette = UI_Palette::get();
    const bool valid = current_ >= 0 && current_ < static_cast<int>(palette.Themes.size());
    // The default colours go in first and are overwritten when current_ is valid, so the selector
    // never keeps the colours of an earlier choice.
    if (Selector) Selector->SelectedColorBlock = palette.defaults();
    if (valid && Selector)
        Selector->SelectedColorBlock = palette.Themes[static_cast<size_t>(current_)].Colors;
    if (NameLabel && valid) NameLabel->setText(palette.Themes[static_cast<size_t>(current_)].Name);
    // Swatches and themes may differ in number. A swatch past the last theme keeps its own colour,
    // an empty slot is skipped, and a swatch without a child just has no mark to switch.
    for (size_t i = 0; i < Swatches.size(); ++i) {
        Image* swatch = Swatches[i].get();
        if (!swatch) continue;
        if (i < palette.Themes.size()) swatch->color = palette.Themes[i].Colors.MainColor;
        if (Transform* mark = swatch->transform().child(0))
            mark->object().setActive(static_cast<int>(i) == current_);
    }
}

}  // namespace mischief
