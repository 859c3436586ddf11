// How an immediate-mode GUI element looks: text size, colours, alignment, wrapping, padding.
#pragma once

#include "core/Math.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace mischief {

class TypeRegistry;

struct GuiStyle {
    static void registerType(TypeRegistry& reg);

    int fontSize = 14;
    bool bold = false;
    Color textColor{1, 1, 1, 1};
    Color hoverTextColor{1, 1, 1, 1};
    Color background{0, 0, 0, 0};  // alpha 0: no background
    Color hoverBackground{0, 0, 0, 0};
    Color activeBackground{0, 0, 0, 0};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    RectOffset padding;
};

}  // namespace mischief
