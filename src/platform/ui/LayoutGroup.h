// Base of the layout groups: places the active child rectangles of its object in a row or a
// column, inside `padding`, `spacing` apart, the block aligned by `childAlignment`.
//
// With childControlWidth/Height the group sets the children's sizes too (their preferred size, or an
// equal share of the room with childForceExpand); without it each child keeps its size and
// childForceExpand only spreads the children over the room. Children with `ignoreLayout` set on a
// LayoutElement are left alone. Applied by the UI service before each raycast and draw.
#pragma once

#include "core/Component.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiRect.h"

namespace mischief {

class TypeRegistry;

class LayoutGroup : public Component {
  public:
    static void registerType(TypeRegistry& reg);

    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    // Places the children now.
    void applyLayout();
    // Same, for the group's rectangle in its own space (the UI service passes the one it has).
    void applyLayout(const UiRect& ownRect);

  protected:
    virtual bool isVertical() const = 0;
};

}  // namespace mischief
