// Base of everything a canvas draws (images, texts): colour and whether it catches pointer
// raycasts. Controls tint a graphic (pressed, disabled, ...) without touching `color`, which stays
// what scene data or game code set.
#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "platform/ui/UiRect.h"

namespace mischief {

class RectTransform;
class TypeRegistry;
class UiDrawList;
struct UiDrawContext;

class Graphic : public Component {
  public:
    static void registerType(TypeRegistry& reg);

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // Set by controls (button colour states, a toggle's check mark); multiplies `color` when drawn.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    float crossFadeAlpha() const { return crossFadeAlpha_; }
    void setCrossFadeAlpha(float a) { crossFadeAlpha_ = a; }

    RectTransform* rectTransform() const;
    // Whether a raycast hits this graphic at `local`, a point in its own space (origin at the
    // pivot) inside `rect`; images refine it with their sprite's alpha.
    virtual bool hitTest(Vec2 local, const UiRect& rect) const;
    // Appends this graphic's geometry; called by the UI service in draw order.
    virtual void draw(UiDrawList& list, const UiDrawContext& ctx) const = 0;

  protected:
    Color tint_{1, 1, 1, 1};
    float crossFadeAlpha_ = 1;
};

}  // namespace mischief
