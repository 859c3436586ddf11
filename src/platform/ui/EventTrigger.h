// Scene-data pointer events: runs an action list when its object is pressed, released, clicked,
// dragged or entered (the on-screen buttons that set a flag on press and clear it on release).
#pragma once

#include "core/ActionList.h"
#include "core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace mischief {

class TypeRegistry;

class EventTrigger : public Component, public PointerHandler {
  public:
    static void registerType(TypeRegistry& reg);

    ActionList onPointerDownActions;
    ActionList onPointerUpActions;
    ActionList onPointerClickActions;
    ActionList onBeginDragActions;
    ActionList onDragActions;
    ActionList onEndDragActions;
    ActionList onPointerEnterActions;
    ActionList onPointerExitActions;

    uint32_t pointerEvents() const override;
    void onPointerDown(const PointerEvent&) override { onPointerDownActions.invoke(); }
    void onPointerUp(const PointerEvent&) override { onPointerUpActions.invoke(); }
    void onPointerClick(const PointerEvent&) override { onPointerClickActions.invoke(); }
    void onBeginDrag(const PointerEvent&) override { onBeginDragActions.invoke(); }
    void onDrag(const PointerEvent&) override { onDragActions.invoke(); }
    void onEndDrag(const PointerEvent&) override { onEndDragActions.invoke(); }
    void onPointerEnter(const PointerEvent&) override { onPointerEnterActions.invoke(); }
    void onPointerExit(const PointerEvent&) override { onPointerExitActions.invoke(); }
};

}  // namespace mischief
