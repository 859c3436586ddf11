// Palette resource: themes by name, loaded once.
#include "framework/theme/UI_Palette.h"

#include <memory>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SettingsResource.h"
#include "core/TypeRegistry.h"

namespace mischief {

namespace {
// The pointer is a static inside the function, so it is built on the first call whatever order
// other statics start in. It stays null until get() or reload() fills it.
std::unique_ptr<UI_Palette>& shared() {
    static std::unique_ptr<UI_Palette> p;
    return p;
}
}  // namespace

const UI_ColorBlock& UI_Palette::defaults() const {
    static const UI_ColorBlock white;
    if (Themes.empty()) return white;
    // An index outside the list falls back to theme 0: with 3 themes, a DefaultTheme of 3 or -1
    // gives Themes[0]. The empty check above is what makes index 0 valid here.
    const int i = DefaultTheme >= 0 && DefaultTheme < static_cast<int>(Themes.size()) ? DefaultTheme : 0;
    return Themes[static_cast<size_t>(i)].Colors;
}

int UI_Palette::find(const std::string& name) const {
    for (size_t i = 0; i < Themes.size(); ++i)
        if (Themes[i].Name == name) return static_cast<int>(i);
    return -1;
}

// Without a current engine an empty palette is stored, and later calls return that one until
// reload() runs. reload() replaces the object, so a reference from here must not be kept across
// it.
const UI_Palette& UI_Palette::get() {
    if (!shared()) {
        if (Engine* e = Engine::currentOrNull())
            reload(*e);
        else
            shared() = std::make_unique<UI_Palette>();
    }
    return *shared();
}

void UI_Palette::reload(Engine& engine) {
    shared() = std::make_unique<UI_Palette>(SettingsResource<UI_Palette>::load(engine, "UiPalette"));
    if (shared()->Themes.empty()) Log::warning("UiPalette: no themes; themed controls are painted white");
}

void UI_Theme::registerType(TypeRegistry& reg) {
    reg.record<UI_Theme>("UI_Theme").field("Name", &UI_Theme::Name).field("Colors", &UI_Theme::Colors);
}

void UI_Palette::registerType(TypeRegistry& reg) {
    reg.record<UI_Palette>("UI_Palette")
        .field("Themes", &UI_Palette::Themes)
        .field("DefaultTheme", &UI_Palette::DefaultTheme);
    SettingsResource<UI_Palette>::registerType(reg, "UiPaletteResource");
}

}  // namespace mischief
