// On-screen button holding a virtual input button while pressed.
#include "platform/ui/TouchButton.h"

#include "core/Input.h"
#include "core/TypeRegistry.h"

namespace mischief {

void TouchButton::registerType(TypeRegistry& reg) {
    reg.type<TouchButton>("TouchButton").field("buttonName", &TouchButton::buttonName);
}

void TouchButton::onPointerDown(const PointerEvent&) {
    held_ = true;
    input().setVirtualButton(buttonName, true);
}

void TouchButton::onPointerUp(const PointerEvent&) {
    held_ = false;
    input().setVirtualButton(buttonName, false);
}

void TouchButton::onEnable() {
    input().registerVirtualButton(buttonName);
}

void TouchButton::onDisable() {
    if (held_) input().setVirtualButton(buttonName, false);
    held_ = false;
    input().unregisterVirtualButton(buttonName);
}

}  // namespace mischief
