// Scene-data pointer events: only the events with actions are taken, so the others pass on to the
// objects above.
#include "platform/ui/EventTrigger.h"

#include "core/TypeRegistry.h"

namespace mischief {

void EventTrigger::registerType(TypeRegistry& reg) {
    reg.type<EventTrigger>("EventTrigger")
        .field("onPointerDown", &EventTrigger::onPointerDownActions)
        .field("onPointerUp", &EventTrigger::onPointerUpActions)
        .field("onPointerClick", &EventTrigger::onPointerClickActions)
        .field("onBeginDrag", &EventTrigger::onBeginDragActions)
        .field("onDrag", &EventTrigger::onDragActions)
        .field("onEndDrag", &EventTrigger::onEndDragActions)
        .field("onPointerEnter", &EventTrigger::onPointerEnterActions)
        .field("onPointerExit", &EventTrigger::onPointerExitActions);
}

uint32_t EventTrigger::pointerEvents() const {
    uint32_t m = 0;
    if (!onPointerDownActions.empty()) m |= kPointerDown;
    if (!onPointerUpActions.empty()) m |= kPointerUp | kPointerDown;  // an up goes where the down went
    if (!onPointerClickActions.empty()) m |= kPointerClick;
    if (!onBeginDragActions.empty()) m |= kPointerBeginDrag;
    if (!onDragActions.empty()) m |= kPointerDrag;
    if (!onEndDragActions.empty()) m |= kPointerEndDrag;
    if (!onPointerEnterActions.empty()) m |= kPointerEnter;
    if (!onPointerExitActions.empty()) m |= kPointerExit;
    return m;
}

}  // namespace mischief
