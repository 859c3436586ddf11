// A sliding window: each time it is shown (and on OpenWindow) the UI rectangle jumps off-screen on
// the chosen side and eases back to where the scene put it, a fixed share of the way every frame,
// so it also slides while the game is paused. CloseWindow sends a vertically sliding window out
// of the top.
#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"
#include "effects/motion/SlideType.h"

namespace mischief {

class RectTransform;
class TypeRegistry;

class UI_SlideIn : public Component {
  public:
    SlideType slideType = SlideType::FromBottom;
    Ref<RectTransform> rectObject;  // own object's
    Vec2 anchoredPosition{0, 0};    // rest position, the target; read on creation
    Vec2 startingPosition{0, 0};    // current position; read on creation
    float smooth = 0.25f;           // smoothing factor per frame
    Vec2 tempPosition{0, 0};        // not read

    static constexpr float kCloseHeight = 1.25f;  // screen heights above the canvas's origin

    void awake() override;
    void onEnable() override;
    void update() override;

    void OpenWindow();
    void CloseWindow();

    static void registerType(TypeRegistry& reg);

  private:
    bool vertical() const { return slideType == SlideType::FromBottom || slideType == SlideType::FromTop; }
    // The screen in the rectangle's own units (its canvas's), so "off-screen" is exactly that.
    Vec2 screenSize() const;
};

}  // namespace mischief
