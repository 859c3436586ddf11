// One level button of the framework level selection: locking makes it (and its toggle, if any)
// non-interactive and shows the lock picture; unlocking does the opposite.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class Text;
class TypeRegistry;

class LevelSelectionButton : public Component {
  public:
    Ref<SceneObject> Lock;
    Ref<Text> t;  // the button's label; nothing reads it

    void LockButton();
    void UnlockButton();

    static void registerType(TypeRegistry& reg);

  private:
    void setOpen(bool open);
};

}  // namespace mischief
