/*
 * Redraws one text area on every GUI call and keeps no state between calls.
 */
#include "effects/toggles/DemoScript.h"

#include "core/TypeRegistry.h"
#include "platform/ui/Gui.h"

namespace mischief {

void DemoScript::onGUI() {
    // Subtracting half the width centres it: on a screen 800 wide it spans 300 to 500.
    const UiRect rect{Gui::screenWidth() / 2 - 100, 50, 200, 30};
    Gui::textArea(rect, "Click Here", guiSkin ? &guiSkin->textArea : nullptr);
}

void DemoScript::registerType(TypeRegistry& reg) {
    reg.type<DemoScript>("DemoScript").field("guiSkin", &DemoScript::guiSkin);
}

}  // namespace mischief
