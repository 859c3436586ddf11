// Push button: click runs the scene's action list, then the code listeners.
#include "platform/ui/Button.h"

#include "core/TypeRegistry.h"

namespace mischief {

void Button::registerType(TypeRegistry& reg) {
    reg.type<Button>("Button")
        .base<Selectable>()
        .field("onClick", &Button::onClick)
        .method("press", &Button::press);
}

void Button::press() {
    onClick.invoke();
    clicked.invoke();
}

void Button::onPointerClick(const PointerEvent&) {
    if (isInteractable()) press();
}

}  // namespace mischief
