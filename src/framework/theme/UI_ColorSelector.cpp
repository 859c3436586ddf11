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
    // The sixteen keys still hold this block unless it or the store changed since.
    if (SelectedColorBlock == published_ && prefs().changeSerial() == publishedSerial_) return;
    publish(PrefKeys::MainColor, SelectedColorBlock.MainColor);
    publish(PrefKeys::SecondaryColor, SelectedColorBlock.SecondaryColor);
    publish(PrefKeys::TextColor, SelectedColorBlock.TextColor);
    publish(PrefKeys::SecondaryTextColor, SelectedColorBlock.SecondaryTextColor);
    published_ = SelectedColorBlock;
    publishedSerial_ = prefs().changeSerial();
}

void UI_ColorSelector::SetColorWithPrefix(const std::string& str, Color c) {
    publish(str, c);
}

void UI_ColorSelector::publish(std::string_view prefix, Color c) {
    const float parts[4] = {c.r, c.g, c.b, c.a};
    Preferences& p = prefs();
    const std::array<std::string, 4>& keys = ThemeKeys::keysOf(prefix);
    for (int i = 0; i < 4; ++i) {
        const std::string& key = keys[static_cast<size_t>(i)];
        // Only a change is written, so the store (and its file) stays quiet.
        if (p.hasKey(key) && p.getFloat(key, -1.f) == parts[i]) continue;
        p.setFloat(key, parts[i]);
    }
}

void UI_ColorSelector::SetColor(int) {}

}  // namespace mischief
