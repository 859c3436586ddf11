// One level button of the framework level selection: locking makes it (and its toggle, if any)
// non-interactive and shows the lock picture; unlocking does the opposite. A tap on a locked button
// knocks and shakes the lock, so the player sees why nothing opens.
#pragma once

#include "core/Component.h"
#include "core/Object.h"
#include "core/Routine.h"
#include "platform/ui/PointerHandler.h"

namespace mischief {

class SceneObject;
class Text;
class TypeRegistry;

class LevelSelectionButton : public Component, public PointerHandler {
  public:
    Ref<SceneObject> Lock;
    Ref<Text> t;  // the button's label; nothing reads it

    void LockButton();
    void UnlockButton();
    bool isLocked() const { return locked_; }

    uint32_t pointerEvents() const override { return kPointerClick; }
    void onPointerClick(const PointerEvent&) override;

    static void registerType(TypeRegistry& reg);

    static constexpr const char* kLockedClip = "locked";
    static constexpr float kShakeSeconds = 0.35f;

  private:
    void setOpen(bool open);
    Routine shakeLock();
    bool locked_ = false;
};

}  // namespace mischief
