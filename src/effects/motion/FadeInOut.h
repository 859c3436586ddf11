// A blinking UI group: the canvas group's alpha falls to 0 and rises to 1 again at `TimeScale`
// per second of game time, for as long as the object is shown. It starts by fading out.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class CanvasGroup;
class TypeRegistry;

class FadeInOut : public Component {
  public:
    bool TextIn = false;            // fading in
    bool TextOut = true;            // fading out
    Ref<CanvasGroup> Canvas_Group;  // own object's (added when missing)
    float TimeScale = 0.5f;         // alpha per second

    void start() override;
    void update() override;

    void FadeIn();
    void FadeOut();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
