// Records and enums first: the components that hold them come later.
#include "framework/theme/ThemeTypes.h"

#include "core/TypeRegistry.h"
#include "framework/theme/ContentType.h"
#include "framework/theme/UI_ColorApply.h"
#include "framework/theme/UI_ColorBlock.h"
#include "framework/theme/UI_ColorSelector.h"
#include "framework/theme/UI_Palette.h"
#include "framework/theme/UI_ThemePicker.h"
#include "platform/ui/UiFactory.h"

namespace mischief {

void registerThemeTypes(TypeRegistry& reg) {
    reg.enumeration<ContentType>("ContentType",
                                 {{"Main", ContentType::Main}, {"Secondary", ContentType::Secondary}});
    UI_ColorBlock::registerType(reg);
    UI_Theme::registerType(reg);
    UI_Palette::registerType(reg);
    UI_ColorSelector::registerType(reg);
    UI_ColorApply::registerType(reg);
    UI_ThemePicker::registerType(reg);
    // UI built in code takes the stored theme like the menus' own controls.
    ui::setThemer(&UI_ColorApply::themeBuiltInCode);
}

}  // namespace mischief
