// Toggle group: turning one member on turns the others off.
#include "platform/ui/ToggleGroup.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Toggle.h"

namespace mischief {

void ToggleGroup::registerType(TypeRegistry& reg) {
    reg.type<ToggleGroup>("ToggleGroup").field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::notifyOn(Toggle& toggle) {
    for (Toggle* t : engine().findObjectsOfType<Toggle>(true))
        if (t != &toggle && t->group == this && t->isOn()) {
            t->setIsOnWithoutNotify(false);
            t->onValueChanged.invoke();
            t->valueChanged.invoke(false);
        }
}

bool ToggleGroup::anyOn() const {
    for (Toggle* t : engine().findObjectsOfType<Toggle>())
        if (t->group == this && t->isOn()) return true;
    return false;
}

}  // namespace mischief
