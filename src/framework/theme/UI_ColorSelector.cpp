// Theme publisher.
#include "framework/theme/UI_ColorSelector.h"

#include "core/Preferences.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "framework/theme/ThemeKeys.h"

namespace mischief {

void UI_ColorSelector::registerType(TypeRegistry& reg) {
    reg.type<UI_ColorSelector>("UI_ColorSelector")
        .field("SelectedColorBlock", &UI_ColorSelector::SelectedColorBlock)
        .method("SetColor", &UI_ColorSelector::SetColor);
}

void UI_ColorSelector::update() {
    SetColorWithPrefix(std::string(PrefKeys::MainColor), SelectedColorBlock.MainColor);
    SetColorWithPrefix(std::string(PrefKeys::SecondaryColor), SelectedColorBlock.SecondaryColor);
    SetColorWithPrefix(std::string(PrefKeys::TextColor), SelectedColorBlock.TextColor);
    SetColorWithPrefix(std::string(PrefKeys::SecondaryTextColor), SelectedColorBlock.SecondaryTextColor);
}

void UI_ColorSelector::SetColorWithPrefix(const std::string& str, Color c) {
    const float parts[4] = {c.r, c.g, c.b, c.a};
    Preferences& p = prefs();
    for (int i = 0; i < 4; ++i) {
        const std::string key = PrefKeys::joined(str, ThemeKeys::kChannels[i]);
        // Published every frame: only a change is written, so the store (and its file) stays quiet.
        if (p.hasKey(key) && p.getFloat(key, -1.f) == parts[i]) continue;
        p.setFloat(key, parts[i]);
    }
}

void UI_ColorSelector::SetColor(int) {}

}  // namespace mischief
