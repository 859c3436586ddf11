// A UI group that fades the alpha of the canvas group on its object in or out at `speed` per
// second of game time.
//
// While `isFadingIn` is set the alpha rises up to 1; while `isFadingOut` is set it falls to 0.
// fadeIn() sets the fade-in flag and clears the fade-out flag; fadeOut() does the opposite. Adds a
// canvas group to its object when there is none.
#pragma once

#include "core/Component.h"

namespace mischief {

class CanvasGroup;
class TypeRegistry;

class FadeGroup : public Component {
  public:
    static void registerType(TypeRegistry& reg);

    float speed = 1.5f;
    bool isFadingIn = false;
    bool isFadingOut = false;

    void fadeIn();
    void fadeOut();
    // The group's alpha (the canvas group's), 1 without one.
    float alpha() const;
    void setAlpha(float a);
    CanvasGroup* canvasGroup() const;

    void awake() override;
    void update() override;
};

}  // namespace mischief
