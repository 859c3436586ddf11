// Interface for components that take pointer events from the UI event system.
//
// Mix it into a component (`class Knob : public Component, public PointerHandler`) and override the
// events it wants, listing them in pointerEvents(): the event system sends each event to the nearest
// object on the path from the touched graphic up to its canvas that has a handler for it.
#pragma once

#include <cstdint>

#include "platform/ui/PointerEvent.h"

namespace mischief {

enum PointerEventBit : uint32_t {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,  // sent to the object that took the press
    kPointerClick = 1u << 2,
    kPointerBeginDrag = 1u << 3,
    kPointerDrag = 1u << 4,
    kPointerEndDrag = 1u << 5,
    kPointerEnter = 1u << 6,
    kPointerExit = 1u << 7,
    // Drags start at once, without the drag threshold (sticks, sliders).
    kPointerNoDragThreshold = 1u << 8,
};

// What an on-screen control held and dragged by one finger takes (the stick, the swipe pad): the
// press and release, and every move from the first pixel on.
constexpr uint32_t kPointerFingerControl =
    kPointerDown | kPointerUp | kPointerDrag | kPointerBeginDrag | kPointerNoDragThreshold;

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual uint32_t pointerEvents() const = 0;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
};

}  // namespace mischief
