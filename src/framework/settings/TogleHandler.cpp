// Toggle mirror.
#include "framework/settings/TogleHandler.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Toggle.h"

namespace mischief {

// Polls the toggle each frame and switches the two objects to match, calling setActive only on a
// mismatch: with the toggle on, an active OnOff equals isOn and is hidden. Without a toggle
// nothing is touched.
void TogleHandler::registerType(TypeRegistry& reg) {
    reg.type<TogleHandler>("TogleHandler")
        .field("OnOn", &TogleHandler::OnOn)
        .field("OnOff", &TogleHandler::OnOff)
        .field("Tog", &TogleHandler::Tog);
}

void TogleHandler::start() {
    Tog = object().getComponent<Toggle>();
}

void TogleHandler::update() {
    if (!Tog) return;
    const bool isOn = Tog->isOn();
    if (OnOn && OnOn->activeSelf() != isOn) OnOn->setActive(isOn);
    if (OnOff && OnOff->activeSelf() == isOn) OnOff->setActive(!isOn);
}

}  // namespace mischief
