// The rectangle of a UI object, placed relative to its parent's rectangle.
//
// Anchors are fractions of the parent, the pivot a fraction of itself, the anchored position the
// pivot's offset from the anchor point and the size delta the size beyond the anchors' span. Units
// are canvas units: pixels of the canvas's reference resolution when it scales with the screen. The
// object's Transform local scale and z rotation apply around the pivot; its local x/y position adds
// to the anchored position. An object under a canvas without a RectTransform takes its parent's
// rectangle.
#pragma once

#include <array>

#include "core/Component.h"
#include "core/Math.h"
#include "platform/ui/UiAffine.h"
#include "platform/ui/UiRect.h"

namespace mischief {

class Canvas;
class TypeRegistry;

class RectTransform : public Component {
  public:
    static void registerType(TypeRegistry& reg);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Size in canvas units, given the parent's current rectangle.
    Vec2 size() const;
    // Sets sizeDelta so the size becomes `size` (anchors unchanged).
    void setSize(Vec2 size);
    // Pins all four edges to the parent's (anchors 0..1, no offsets).
    void stretchToParent();

    // The rectangle in its own space: origin at the pivot.
    UiRect rect() const;
    // Own space to screen pixels (origin bottom-left, y up).
    UiAffine localToScreen() const;
    // The four corners in screen pixels (bottom-left, top-left, top-right, bottom-right).
    std::array<Vec2, 4> screenCorners() const;
    // Axis-aligned bounds of the corners in screen pixels.
    UiRect screenRect() const;
    Vec2 screenCenter() const { return screenRect().center(); }
    bool containsScreenPoint(Vec2 screen) const;
    Vec2 screenToLocal(Vec2 screen) const;
    // The canvas this rectangle belongs to (nearest ancestor canvas), or nullptr.
    Canvas* canvas() const;
};

}  // namespace mischief
