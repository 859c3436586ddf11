// A scroll view: `content` moves inside `viewport` (clipped to it) when dragged, held within its
// bounds. Bound scroll bars show and set the position: 0 is the left or bottom end, 1 the right
// or top end.
#pragma once

#include "core/Component.h"
#include "core/Object.h"
#include "platform/ui/PointerHandler.h"

namespace mischief {

class RectTransform;
class Scrollbar;
class TypeRegistry;

class ScrollRect : public Component, public PointerHandler {
  public:
    static void registerType(TypeRegistry& reg);

    Ref<RectTransform> content;
    // Empty: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    float scrollSensitivity = 20;

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    // Moves the content to the bound scroll bars' values and sizes the bars' handles (the UI
    // service calls this in its layout pass).
    void refresh();

    uint32_t pointerEvents() const override { return kPointerBeginDrag | kPointerDrag | kPointerEndDrag; }
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

  private:
    Vec2 scrollRange() const;  // how far the content can move, canvas units
    Vec2 position_{0, 1};      // normalized, starts at the top-left
};

}  // namespace mischief
