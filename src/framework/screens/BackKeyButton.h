// The back key presses an on-screen button (a store's back button, a panel's close button), so the
// key and the button always go to the same place. Of all such buttons shown, only the topmost one
// takes a press: the back key closes the panel on top (a dialog over the settings over the store)
// one at a time, and the scene's own back handlers leave the key alone while any is shown.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Button;
class Engine;
class TypeRegistry;

class BackKeyButton : public Component {
  public:
    Ref<Button> Target;

    void update() override;

    // The back key button that takes this frame's press: the shown one drawn on top, or none.
    // Worked out once per frame, so what one press closes cannot hand the same press on.
    static BackKeyButton* topmost(Engine& engine);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
